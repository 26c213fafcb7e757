// The board's number rules: multiplied values, their texts, the colour rotation per level, the
// large-number display through a merge, and camera fitting.
#include "board/CameraManager.h"
#include "board/NumberFit.h"
#include "board/PlaceHolderManager.h"
#include "board/UIPlaceHolder.h"
#include "BoardFixture.h"
#include "content/LevelData.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"

namespace board_test {
namespace {

TEST(MultiplyId, RoundsFromOneThousandOn) {
    const std::pair<int, int> cases[] = {{999, 999},     {1000, 1000},   {1099, 1000},  {1234, 1200},
                                         {9999, 9900},   {10000, 10000}, {10999, 10000}, {12345, 12000}};
    for (auto [in, out] : cases) EXPECT_EQ(GridManager::RoundMultiplyId(in), out) << in;
}

TEST(NumberText, PlainThenThousandsMillionsAndBillions) {
    const std::pair<int, const char*> cases[] = {{7, "7"},        {999, "999"},     {1000, "1K"},   {1050, "1K"},
                                                 {1099, "1K"},    {1100, "1.1K"},   {1234, "1.2K"}, {9999, "9.9K"},
                                                 {10000, "10K"},  {10999, "10K"},   {12345, "12K"}, {123456, "123K"},
                                                 {999999, "999K"}, {1000000, "1M"}, {1250000, "1.2M"}, {131072000, "131M"},
                                                 {999999999, "999M"}, {1073741824, "1B"}, {2147483647, "2.1B"}};
    for (auto [in, out] : cases) EXPECT_EQ(PlaceHolderProperties::FormatNumber(in), out) << in;
}

// Measured in the game's own font: every number, shrunk as the fit says, is no wider than three
// digits, which sit inside the ball (0.8 across, numbers 0.42 high: 1.9 lines).
TEST(NumberFit, EveryNumberStaysInsideItsBall) {
    const std::unique_ptr<mt::Font> font = mt::Font::Load(std::string(MT_DEFAULT_DATA_DIR) + "/fonts/Comfortaa-Bold.ttf");
    ASSERT_NE(font, nullptr);
    const float threeDigits = std::max(font->MeasureLine("999"), font->MeasureLine("888"));
    EXPECT_LT(threeDigits, 1.9f * 0.9f);
    for (const char* text : {"7", "12", "999", "1K", "1.1K", "9.9K", "10K", "100K", "999K", "1000K", "2147483K"}) {
        const float share = NumberFit::Share(text);
        EXPECT_LE(share, 1.0f) << text;
        EXPECT_LE(font->MeasureLine(text) * share, threeDigits * 1.03f) << text;
        // Never shrunk more than the width calls for.
        if (share < 1) {
            EXPECT_GE(font->MeasureLine(text) * share, threeDigits * 0.8f) << text;
        }
    }
}

TEST(MaterialRotation, TurnsPerLevel) {
    MaterialList stock;
    for (int i = 0; i < 5; ++i) stock.push_back(std::make_shared<mt::Material>(mt::Color(static_cast<float>(i), 0, 0, 1)));
    const std::pair<int, std::vector<int>> cases[] = {
        {1, {0, 1, 2, 3, 4}}, {2, {1, 2, 3, 4, 0}}, {3, {2, 1, 0, 4, 3}}, {4, {3, 4, 0, 1, 2}}, {6, {4, 3, 2, 1, 0}}};
    for (const auto& [levelNumber, order] : cases) {
        const MaterialList turned = PlaceHolderManager::RandomizeMaterial(stock, levelNumber);
        std::vector<int> got;
        for (const mt::MaterialPtr& m : turned) got.push_back(static_cast<int>(m->color.r));
        EXPECT_EQ(got, order) << "level " << levelNumber;
    }
}

class Values : public BoardFixture {};

// Groups of 3, 2 and 4 cells: multiplied values 3, 9 and 45; the merged cell shows the sum.
TEST_F(Values, LargeNumbersAddUpThroughMerges) {
    Load(R"({"board": ["1 1 1 2 2", "3 3 3 3 ."], "numbers": "large",
             "colors": ["#ff0000", "#00ff00", "#0000ff"]})");
    const auto& groups = grid().GroupInformations();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].MultiplyId, 3);
    EXPECT_EQ(groups[1].MultiplyId, 9);
    EXPECT_EQ(groups[2].MultiplyId, 45);
    EXPECT_EQ(grid().GetMultiplyIdFromPlaceHoldersGroupInformations(1), 1);
    EXPECT_EQ(grid().GetMultiplyIdFromPlaceHoldersGroupInformations(7), 1);
    EXPECT_EQ(Cell(0, 0)->Text(), "1");
    EXPECT_EQ(Cell(0, 3)->Text(), "3");
    EXPECT_EQ(Cell(1, 0)->Text(), "9");
    mt::Input::SetPointer({0, 0}, true);
    Press(0, 0);
    Enter(0, 1);
    Enter(0, 2);
    mt::Input::SetPointer({0, 0}, false);
    Seconds(1.2f);
    EXPECT_EQ(Cell(0, 2)->PlaceHolderId(), 2);
    EXPECT_EQ(Cell(0, 2)->Text(), "3");  // the same as the cells of id 2
    EXPECT_EQ(game().RemainingCount(), 3);
}

TEST_F(Values, StockColoursTurnButCustomOnesDoNot) {
    Load(R"({"board": ["1 1 2"], "colors": ["#ff0000", "#00ff00"]})");
    EXPECT_EQ(Cell(0, 0)->GetMaterialColor(), (mt::Color{1, 0, 0, 1}));  // level 1 keeps the stock order
    EXPECT_EQ(grid().GetColorFromPlaceHoldersGroupInformations(3), (mt::Color{1, 0, 0, 1}));  // wraps round
    TearDown();
    SetUp();
    Load(R"({"board": ["1 1 2"], "colors": ["#ff0000", "#00ff00"], "customColors": ["#0000ff", "#ffffff"]})");
    EXPECT_EQ(Cell(0, 2)->GetMaterialColor(), (mt::Color{1, 1, 1, 1}));
}

TEST_F(Values, InGameCopyFollowsTheCurrentId) {
    Load(R"({"board": ["1 1 2 2"], "style": "dice", "colors": ["#ff0000", "#00ff00"]})");
    UIPlaceHolder* copy = mt::GameObject::Find("In Game Cell")->GetComponent<UIPlaceHolder>();
    EXPECT_EQ(copy->PlaceHolderId(), 1);
    EXPECT_EQ(copy->Text(), "1");
    mt::Input::SetPointer({0, 0}, true);
    Press(0, 0);
    Enter(0, 1);
    mt::Input::SetPointer({0, 0}, false);
    Seconds(0.7f);
    EXPECT_EQ(copy->PlaceHolderId(), 2);
    EXPECT_EQ(copy->DiceColor(), (mt::Color{0, 1, 0, 1}));
}

TEST_F(Values, OffCellsTakeNoPartButMayBeReferences) {
    Load(R"({"board": ["1 x 1 2"], "colors": ["#ff0000", "#00ff00"], "first": [0, 1], "second": [0, 3]})");
    EXPECT_EQ(grid().AllPlaceHolders().size(), 3u);
    EXPECT_EQ(grid().SetMethodCallCount(), 2);
    EXPECT_EQ(grid().FirstPosition(), Cell(0, 1)->transform().position());
    EXPECT_EQ(grid().GroupInformations()[0].Count, 2);
    EXPECT_FALSE(Cell(0, 1)->IsStartPlaceHolder());
    EXPECT_EQ(Cell(0, 1)->Text(), "");
    EXPECT_FALSE(Cell(0, 1)->_holder->activeSelf());
    EXPECT_TRUE(Cell(0, 0)->CheckIfAnyNeighbourHasSameId() == false);  // the off cell is in no list
}

TEST(CameraFit, ScalesTheViewByTheScreenShape) {
    struct Case {
        int width, height;
        bool orthographic, fit;
        float expected;
    };
    // The reference screen is 1920 tall for 1080 wide (ratio 1.7778). A 1080 x 2340 phone has a
    // ratio of 2.1667, 2340 / 1920 = 1.21875 times the reference's, so the view grows by that:
    // an orthographic size of 10 becomes 12.1875, a field of view of 60 becomes 73.125. A
    // 1440 x 2560 screen has the reference's ratio and keeps the view; a tablet's 1536 x 2048
    // (1.3333, three quarters of it) narrows it to 7.5.
    const Case cases[] = {
        {1080, 2340, true, true, 12.1875f},
        {1080, 1920, true, true, 10.0f},
        {1440, 2560, true, true, 10.0f},
        {1536, 2048, true, true, 7.5f},
        {1080, 2340, true, false, 10.0f},   // no fitting asked for
        {1080, 2340, false, true, 73.125f},
    };
    for (const Case& c : cases) {
        mt::Engine engine;
        mt::Screen::SetSize(c.width, c.height);
        mt::GameObject* o = mt::GameObject::Create("Camera");
        auto* camera = o->AddComponent<mt::Camera>();
        camera->orthographic = c.orthographic;
        camera->orthographicSize = 10;
        camera->fieldOfView = 60;
        // Set the scene values before the component wakes, as a scene does.
        o->SetActive(false);
        auto* fit = o->AddComponent<CameraManager>();
        fit->shouldCallManageCameraRatio = c.fit;
        fit->HeightWidth = {1920, 1080};
        o->SetActive(true);
        EXPECT_NEAR(c.orthographic ? camera->orthographicSize : camera->fieldOfView, c.expected, 1e-3f);
        EXPECT_EQ(CameraManager::Instance()->MainCam(), camera);
    }
    mt::Screen::SetSize(1080, 1920);
}

// Balls and their numbers grow on boards that show many cells across the screen, but never so
// far that a ball crowds its cell; boards of up to four cells across keep the reference look.
TEST(HolderScale, GrowsWithTheBoardUpToAShareOfTheCell) {
    struct Case {
        int rows, cols;
        float spacing, cameraDistance;
        float expected;
    };
    const Case cases[] = {
        {2, 3, 2.0f, 0, 1.0f},      // few cells: as designed
        {4, 4, 2.0f, 0, 1.0f},      // four and a half cell widths across, with the plate's rim
        {5, 5, 2.0f, 0, 1.05f},
        {7, 7, 2.0f, 0, 1.25f},     // the most it grows
        {7, 7, 1.7f, 0, 1.1475f},   // a tight board: held to its share of the cell
        {7, 7, 1.2f, 0, 1.0f},      // tighter still: never shrinks
        {3, 3, 2.0f, 40.0f, 1.25f}, // a far camera shows many cells' widths across
    };
    for (const Case& c : cases) {
        LevelData level;
        level.rows = c.rows;
        level.cols = c.cols;
        level.spacing = c.spacing;
        level.cameraDistance = c.cameraDistance;
        EXPECT_NEAR(level.HolderScale(), c.expected, 1e-3f) << c.rows << "x" << c.cols << " at " << c.spacing;
    }
}

}  // namespace
}  // namespace board_test
