// The labels of the five panels over the main menu, as the game draws them with its own font: each
// shows whole in its rectangle (nothing cut at the right edge) and keeps a small gap from every
// widget of its panel (no text runs under or against a box or button).
#include "CMatchDriver.h"
#include "app/CScreenManager.h"
#include "platform/CFont.h"
#include "screens/CLoadGameScreen.h"
#include "screens/CPanelScreen.h"
#include "widgets/CButton.h"
#include "widgets/CIndexBox.h"
#include "widgets/CInputBox.h"
#include "widgets/CToggleButton.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The band a line of the game's text takes below a label's top, and the least space between the
// text and any widget.
constexpr int kLineHeight = 24;
constexpr int kGap = 4;

struct SPanelCase {
  const char *name;
  banner::SPoint banner;
  std::size_t labels; // drawn on a fresh visit
  const char *frame;
};
void PrintTo(const SPanelCase &c, std::ostream *os) { *os << c.name; }

std::vector<SRect> WidgetRects(const CScreen &panel) {
  std::vector<SRect> rects;
  for (const auto &w : panel.buttons)
    rects.push_back({w->left, w->top, w->right, w->bottom});
  for (const auto &w : panel.toggleButtons)
    rects.push_back({w->left, w->top, w->right, w->bottom});
  for (const auto &w : panel.inputBoxes)
    rects.push_back({w->left, w->top, w->right, w->bottom});
  for (const auto &w : panel.indexBoxes)
    rects.push_back({w->boxLeft, w->boxTop, w->boxRight, w->boxBottom});
  return rects;
}

// The label's text fits its rectangle, and its first line stays kGap clear of every widget.
void ExpectShowsWhole(CFont &font, const SLabel &label, const std::vector<SRect> &widgets) {
  const SRect &r = label.where;
  const int width = font.TextWidth(label.text);
  EXPECT_GT(width, 0) << label.text;
  EXPECT_LE(width, r.right - r.left) << '"' << label.text << "\" (" << width
                                     << " wide) is cut at its rectangle's right edge";
  const SRect text{r.left, r.top, r.left + width, r.top + kLineHeight};
  for (const SRect &w : widgets) {
    const bool rowsMeet = text.top < w.bottom && w.top < text.bottom;
    const bool columnsMeet = text.left < w.right + kGap && w.left < text.right + kGap;
    EXPECT_FALSE(rowsMeet && columnsMeet) << '"' << label.text << "\" (" << text.left << ".." << text.right
                                          << ") runs against the widget at " << w.left << ".." << w.right;
  }
}

class PanelLabelsTest : public ::testing::TestWithParam<SPanelCase> {};

TEST_P(PanelLabelsTest, EveryLabelShowsWholeWithAGapBeforeItsBox) {
  const SPanelCase &c = GetParam();
  CMatchDriver run;
  ASSERT_NE(run.OpenPanel(c.banner), 0);
  run.Frame();
  CScreenManager *manager = run.Game().Manager();
  ASSERT_NE(manager, nullptr);
  auto *panel = dynamic_cast<CPanelScreen *>(manager->Current());
  ASSERT_NE(panel, nullptr);
  CFont *font = panel->Font();
  ASSERT_NE(font, nullptr);
  if (!font->IsLoaded()) GTEST_SKIP() << "no text face on this system";

  const std::vector<SRect> widgets = WidgetRects(*panel);
  ASSERT_EQ(panel->DrawnLabels().size(), c.labels);
  for (const SLabel &label : panel->DrawnLabels())
    ExpectShowsWhole(*font, label, widgets);
  // The Load Game panel's refusals, on the line it keeps for them.
  if (dynamic_cast<CLoadGameScreen *>(panel)) {
    for (const char *message : {CLoadGameScreen::kCannotLoadMessage, CLoadGameScreen::kMissingMessage})
      ExpectShowsWhole(*font, SLabel{message, CLoadGameScreen::kMessageRect}, widgets);
  }
  EXPECT_TRUE(run.Game().SaveFrame(c.frame));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelLabelsTest,
    ::testing::Values(SPanelCase{"FreePlay", banner::kFreePlay, 3, "labels-free-play.png"},
                      SPanelCase{"Tournament", banner::kTournament, 2, "labels-tournament.png"},
                      SPanelCase{"TwoPlayer", banner::kTwoPlayer, 4, "labels-two-player.png"},
                      SPanelCase{"LoadGame", banner::kLoadGame, 0, "labels-load-game.png"},
                      SPanelCase{"Options", banner::kOptions, 3, "labels-options.png"}),
    [](const ::testing::TestParamInfo<SPanelCase> &info) { return std::string(info.param.name); });

} // namespace
