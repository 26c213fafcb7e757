// The one-model gallery driven by taps: the edges step through the prefabs, the middle plays
// the model's touch and its start scenes in turn, the bottom its rewind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/GalleryScene.h"
#include "content/ModelGallery.h"
#include "content/ModelPrefabs.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/app/App.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace {

class Gallery : public ::testing::Test {
protected:
    void SetUp() override {
        mt::AppSettings settings;
        settings.assetsDir = MT_DEFAULT_DATA_DIR;
        app = std::make_unique<mt::App>(std::move(settings));
        driver = std::make_unique<mt::HeadlessDriver>(*app, 540, 960);
        ASSERT_TRUE(app->Boot(GalleryScene::Game(false)));
        driver->Step(2);
        mt::GameObject* o = mt::GameObject::Find("ModelGallery");
        ASSERT_NE(o, nullptr);
        gallery = o->GetComponent<ModelGallery>();
        names = ModelPrefabs::Names();
        ASSERT_GE(names.size(), 2u);
    }
    void TearDown() override {
        driver.reset();
        app.reset();
    }
    void Tap(float x, float y) {
        driver->PointerDown({x, y});
        driver->Step(1);
        driver->PointerUp();
        driver->Step(1);
    }
    const ModelAnimationBase* Model() const { return gallery->_holder->_modelAnimationBase.Get(); }

    std::unique_ptr<mt::App> app;
    std::unique_ptr<mt::HeadlessDriver> driver;
    ModelGallery* gallery = nullptr;
    std::vector<std::string> names;
};

TEST_F(Gallery, TapsStepThroughTheModelsAndPlayThem) {
    EXPECT_EQ(gallery->_title->text, names[0]);
    ASSERT_NE(Model(), nullptr);
    Tap(520, 500);  // right edge: the next model
    EXPECT_EQ(gallery->index(), 1);
    EXPECT_EQ(gallery->_title->text, names[1]);
    Tap(20, 500);  // left edge, twice: back round to the last
    Tap(20, 500);
    EXPECT_EQ(gallery->index(), static_cast<int>(names.size()) - 1);
    EXPECT_EQ(gallery->_title->text, names.back());

    Tap(270, 500);  // the middle: the touch reaction
    ASSERT_NE(Model(), nullptr);
    EXPECT_TRUE(Model()->SequenceMouseDown().IsPlaying());
    Tap(270, 50);  // the bottom: the rewind, while the touch plays
    EXPECT_FALSE(Model()->SequenceMouseDown().IsPlaying());
    EXPECT_TRUE(Model()->SequenceMouseDownRewind().IsPlaying());
    driver->RunFor(1.2f);
    Tap(270, 500);  // then the first start, on a copy built facing the camera
    driver->Step(1);
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(gallery->_status->text, "first start");
    driver->RunFor(3.0f);
    Tap(270, 500);  // and the last start
    driver->Step(1);
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(gallery->_status->text, "last start");
}

// The milk shop in the gallery, leaning as in play: its first start's coin lands on the shop's
// own floor, inside the cell, and fades.
TEST_F(Gallery, TheShopsCoinLandsOnItsOwnFloorAndFades) {
    const auto shop = std::find(names.begin(), names.end(), "TweenMilkShop");
    ASSERT_NE(shop, names.end());
    while (gallery->index() != static_cast<int>(shop - names.begin())) Tap(520, 500);
    Tap(270, 500);  // the touch
    driver->RunFor(1.2f);
    Tap(270, 500);  // the first start, on a copy facing the camera
    driver->Step(1);
    ASSERT_NE(Model(), nullptr);
    const mt::Transform& model = Model()->transform();
    const mt::Transform* coin = model.Find("Coin");
    const mt::Transform* floor = model.Find("Floor");
    ASSERT_TRUE(coin && floor);
    const auto* renderer = coin->gameObject().GetComponent<mt::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const mt::Vector3 cell = gallery->_holder->transform().position();  // the cell's centre on the board
    bool landed = false;
    for (int frame = 0; frame < 300 && !landed; ++frame) {
        driver->Step(1);
        if (renderer->sharedMaterial().color.a >= 1.0f) continue;
        landed = true;
        const mt::Vector3 at = coin->position();
        EXPECT_LT(std::abs(at.x - cell.x), 1.0f);
        EXPECT_LT(std::abs(at.z - cell.z), 1.0f);
        EXPECT_NEAR(at.y, floor->position().y, 0.12f);
    }
    EXPECT_TRUE(landed);
    driver->RunFor(0.5f);
    EXPECT_EQ(renderer->sharedMaterial().color.a, 0.0f);
}

}  // namespace
