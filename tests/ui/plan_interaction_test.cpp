// The plan window's interaction as both front ends drive it: one script of the wheel, a drag,
// the keys, the hovering mouse, a narrow window, a chosen finding and a copy, with the status
// line, the hovered point, the hint and the view checked after each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/plan_fixtures.h"
#include "tests/support/test_support.h"
#include "ui/plan_interaction.h"

namespace korvani::ui {
namespace {

using testing::view_of;

int code_points(std::string_view text) {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A fixed-pitch font for everything: the labels 7 pixels a letter, the status line 6, scaled.
class FakeMetrics : public PlanTextMetrics {
 public:
  explicit FakeMetrics(int scale = 1) : scale_(scale) {}
  int label_width(std::string_view text) const override { return 7 * scale_ * code_points(text); }
  int label_height() const override { return 13 * scale_; }
  int status_width(std::string_view text) const override { return 6 * scale_ * code_points(text); }

 private:
  int scale_;
};

PointList sample_points() { return testing::points_of(testing::guide_text("sample_points.txt")); }

class PlanInteractionTest : public ::testing::Test {
 protected:
  FakeMetrics metrics;
  PlanInteraction plan;

  void show(const PointList& points) {
    plan.show_points(points, check_point_list(points));
    plan.set_metrics(metrics, 1);
    plan.resize(600, 400, 900);
  }
  PlanPixel centre() const { return {300, 200}; }
};

TEST_F(PlanInteractionTest, TheScriptOfTheMouseAndTheKeys) {
  show(sample_points());
  PlanModel& model = plan.model();
  ASSERT_EQ(model.points().size(), 7u);
  const double fitted = model.scale();
  EXPECT_EQ(plan.status_text(), testing::sample_summary);
  EXPECT_FALSE(plan.hovered());
  EXPECT_TRUE(plan.hint_fits());
  EXPECT_EQ(plan.cursor(), PlanCursor::arrow);

  // A wheel notch away from the user zooms in by a quarter, keeping the place under the cursor.
  const PlanWorldPoint under = model.to_world({500, 200});
  PlanRepaint repaint = plan.wheel(500, 200, 120);
  EXPECT_TRUE(repaint.plan);
  EXPECT_DOUBLE_EQ(model.scale(), fitted * 1.25);
  EXPECT_NEAR(model.to_world({500, 200}).east, under.east, 1e-6);
  EXPECT_NEAR(model.to_world({500, 200}).north, under.north, 1e-6);
  plan.wheel(500, 200, -120);
  EXPECT_DOUBLE_EQ(model.scale(), fitted) << "a notch towards the user undoes it";

  // Hovering Orlan names it; off the dots the summary again.
  const PlanPixel orlan = view_of(model, testing::sample_orlan);
  repaint = plan.move(orlan.x + 1, orlan.y + 1);
  EXPECT_TRUE(repaint.status);
  EXPECT_FALSE(repaint.plan) << "hovering moves nothing";
  EXPECT_EQ(plan.hovered(), testing::sample_orlan);
  EXPECT_EQ(plan.status_text(), testing::sample_orlan_text);
  EXPECT_FALSE(plan.move(orlan.x, orlan.y).status) << "the same point: nothing to paint";
  plan.move(450, 20);
  EXPECT_FALSE(plan.hovered());
  EXPECT_EQ(plan.status_text(), testing::sample_summary);

  // Dragging carries the plan with the mouse; moving with no button does not.
  const PlanPixel before = view_of(model, testing::sample_pp2222);
  plan.press(300, 300);
  EXPECT_EQ(plan.cursor(), PlanCursor::dragging);
  EXPECT_TRUE(plan.move(340, 280).plan);
  plan.release();
  EXPECT_EQ(plan.cursor(), PlanCursor::arrow);
  EXPECT_EQ(view_of(model, testing::sample_pp2222), (PlanPixel{before.x + 40, before.y - 20}));
  EXPECT_FALSE(plan.move(380, 300).plan);
  EXPECT_EQ(view_of(model, testing::sample_pp2222), (PlanPixel{before.x + 40, before.y - 20}));

  // Another key leaves the view; Home and Space fit all points again, centred as at first.
  model.zoom_at(10, 10, 3);
  const double zoomed = model.scale();
  EXPECT_FALSE(plan.key(PlanKey::other).plan);
  EXPECT_DOUBLE_EQ(model.scale(), zoomed);
  for (const PlanKey key : {PlanKey::home, PlanKey::space}) {
    model.zoom_at(10, 10, 3);
    model.pan_by(-70, 25);
    EXPECT_TRUE(plan.key(key).plan);
    EXPECT_DOUBLE_EQ(model.scale(), fitted);
    EXPECT_EQ(view_of(model, testing::sample_orlan), orlan);
  }

  // The mouse leaves over Orlan: the summary comes back.
  plan.move(orlan.x, orlan.y);
  ASSERT_EQ(plan.hovered(), testing::sample_orlan);
  EXPECT_TRUE(plan.leave().status);
  EXPECT_FALSE(plan.hovered());
  EXPECT_EQ(plan.status_text(), testing::sample_summary);

  // A still mouse over Orlan while the view changes under it: what it points at is told again.
  plan.move(orlan.x, orlan.y);
  plan.wheel(centre().x, centre().y, 360);
  EXPECT_FALSE(plan.hovered()) << "Orlan zoomed away from under the mouse";
  EXPECT_EQ(plan.status_text(), testing::sample_summary);
  plan.key(PlanKey::home);
  plan.move(orlan.x, orlan.y);
  EXPECT_EQ(plan.hovered(), testing::sample_orlan);

  // A narrow window keeps its room for the count and extents.
  repaint = plan.resize(300, 300, 400);
  EXPECT_TRUE(repaint.plan);
  EXPECT_TRUE(repaint.status);
  EXPECT_FALSE(plan.hint_fits());
  EXPECT_EQ(model.frame().width, 300);
  EXPECT_EQ(model.frame().height, 300);
  for (std::size_t point = 0; point < model.points().size(); ++point) {
    const PlanPixel p = view_of(model, point);
    EXPECT_TRUE(p.x >= 0 && p.x < 300 && p.y >= 0 && p.y < 300) << "the view follows the window until zoomed";
  }
}

// One rule for both front ends: the text, the hint and four paddings in the status line's width.
TEST_F(PlanInteractionTest, TheHintShowsWhereTheTextAndTheHintAndThePaddingsFit) {
  show(sample_points());
  const int text = metrics.status_width(testing::sample_summary);
  const int hint = metrics.status_width(plan_hint);
  const struct {
    int status_width;
    double pixel_scale;
    bool fits;
    const char* why;
  } cases[] = {
      {text + hint + 40, 1, true, "exactly room at 96 DPI"},
      {text + hint + 39, 1, false, "a pixel short"},
      {text + hint + 80, 2, true, "the paddings scale with the pixels"},
      {text + hint + 79, 2, false, "a pixel short at twice the pixels"},
  };
  for (const auto& c : cases) {
    plan.set_metrics(metrics, c.pixel_scale);
    plan.resize(600, 400, c.status_width);
    EXPECT_EQ(plan.hint_fits(), c.fits) << c.why;
    EXPECT_EQ(plan.status_padding(), static_cast<int>(10 * c.pixel_scale)) << c.why;
  }

  // The text said now counts: a line that just holds Orlan's text has no room beside the longer summary.
  plan.set_metrics(metrics, 1);
  plan.resize(600, 400, metrics.status_width(testing::sample_orlan_text) + hint + 40);
  ASSERT_GT(text, metrics.status_width(testing::sample_orlan_text));
  EXPECT_FALSE(plan.hint_fits());
  const PlanPixel orlan = view_of(plan.model(), testing::sample_orlan);
  EXPECT_TRUE(plan.move(orlan.x, orlan.y).status);
  EXPECT_TRUE(plan.hint_fits());
  EXPECT_TRUE(plan.leave().status);
  EXPECT_FALSE(plan.hint_fits());
}

TEST_F(PlanInteractionTest, TheLabelsAreSizedFromTheFontAndTheDpi) {
  show(sample_points());
  EXPECT_EQ(plan_label_pixels(1), 12);
  EXPECT_EQ(plan_label_pixels(1.5), 18);
  EXPECT_EQ(plan_label_pixels(2), 24);
  // The labels' boxes are made from the widest letter and the line height measured.
  const PlanText& first = plan.frame().grid_labels.at(0);
  EXPECT_EQ(first.box.height, 13);
  FakeMetrics doubled(2);
  EXPECT_TRUE(plan.set_metrics(doubled, 2).plan);
  EXPECT_EQ(plan.frame().grid_labels.at(0).box.height, 26);
}

TEST_F(PlanInteractionTest, ChoosingAFindingShowsItsPointsAndTheRowsCopyInOrder) {
  const PointList points = testing::two_sites();
  show(points);
  PlanModel& model = plan.model();
  ASSERT_EQ(plan.finding_count(), 3u);
  EXPECT_EQ(plan.finding_text(0), testing::two_sites_repeat_row);
  EXPECT_TRUE(model.chosen_points().empty());

  // B1 lies 20 km off the centre at first; chosen, it is in the middle and ringed.
  const PlanPixel b1 = view_of(model, testing::two_sites_b1);
  ASSERT_GT(std::abs(b1.y - centre().y), 100);
  const PlanRepaint repaint = plan.choose(1);
  EXPECT_TRUE(repaint.plan);
  EXPECT_EQ(model.chosen_points(), std::vector<std::uint32_t>{testing::two_sites_b1});
  EXPECT_NEAR(view_of(model, testing::two_sites_b1).x, centre().x, 1);
  EXPECT_NEAR(view_of(model, testing::two_sites_b1).y, centre().y, 1);
  EXPECT_EQ(model.frame().chosen.size(), 1u);

  // A mouse resting where B1 now stands names it at once.
  plan.move(centre().x, centre().y);
  plan.choose(0);
  EXPECT_EQ(model.chosen_points(), (std::vector<std::uint32_t>{0, 2})) << "both A1";
  plan.choose(1);
  EXPECT_EQ(plan.hovered(), testing::two_sites_b1);

  const std::vector<std::size_t> rows{0, 2};
  EXPECT_EQ(plan.copied_text(rows), std::string(testing::two_sites_repeat_row) + "\r\n" +
                                        std::string(testing::two_sites_far_b2_row) + "\r\n");
  EXPECT_EQ(plan.copied_text({}), "");
}

TEST_F(PlanInteractionTest, ANoteLeadsTheStatusLineAndANewListEndsTheDrag) {
  show(sample_points());
  plan.press(300, 300);
  ASSERT_EQ(plan.cursor(), PlanCursor::dragging);

  PointList quiet;
  quiet.add("a", 100, 200, 1, 2);
  quiet.add("b", 110, 220, 2, 3);
  const std::string note = "Список неполон: «Упорядочить» остановилось на строке 4.";
  plan.show_points(quiet, check_point_list(quiet), note);
  EXPECT_EQ(plan.finding_count(), 0u);
  EXPECT_EQ(plan.cursor(), PlanCursor::arrow);
  EXPECT_FALSE(plan.move(340, 280).plan) << "the button held for the old list carries nothing";
  plan.leave();
  EXPECT_EQ(plan.status_text(), note + " Точек: 2. N: 100.000 – 110.000; E: 200.000 – 220.000.");
}

}  // namespace
}  // namespace korvani::ui
