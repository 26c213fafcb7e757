/*
 * Supplies the ball and die colours of a level through one registered instance. A filled custom
 * list replaces the standard one; otherwise the standard list is turned by level number at the
 * first request and stored turned. The colour lookup reads the stored lists without turning them,
 * so it matches the level's colours once the getter for that style has run.
 */
#include "board/PlaceHolderManager.h"

#include <algorithm>

#include "level/LevelController.h"
#include "platform/core/Ref.h"

namespace {
mt::Ref<PlaceHolderManager> s_instance;
}

PlaceHolderManager* PlaceHolderManager::Instance() { return s_instance.Get(); }

void PlaceHolderManager::Awake() { s_instance = this; }

void PlaceHolderManager::OnDestroy() {
    // The check keeps a manager that is destroyed after a newer one woke from wiping the newer
    // registration.
    if (s_instance == this) s_instance = nullptr;
}

int PlaceHolderManager::LevelNumber() const { return LevelController::Instance().GetCurrentLevelNumber(); }

MaterialList PlaceHolderManager::RandomizeMaterial(MaterialList list, int levelNumber) {
    if (list.empty()) return list;
    // Reversing comes before turning. Level 6 with A B C D gives D C B A, then k = 5 mod 4 = 1, so
    // the result is C B A D.
    if (levelNumber % 3 == 0) std::reverse(list.begin(), list.end());
    const int length = static_cast<int>(list.size());
    // The level number starts at 1; a modulo that stays non-negative for any stored value.
    const int k = ((levelNumber - 1) % length + length) % length;
    MaterialList rotated;
    rotated.reserve(list.size());
    rotated.insert(rotated.end(), list.begin() + k, list.end());
    rotated.insert(rotated.end(), list.begin(), list.begin() + k);
    return rotated;
}

const MaterialList& PlaceHolderManager::GetBallMaterial() {
    if (!_customBallMaterials.empty()) {
        if (_ballMaterials != _customBallMaterials) _ballMaterials = _customBallMaterials;
        return _ballMaterials;
    }
    // The turned list overwrites its own source, so the flag must be set at the first pass; a
    // second pass would shift the colours again.
    if (!isOnlyOnce) {
        isOnlyOnce = true;
        _ballMaterials = RandomizeMaterial(_ballMaterials, LevelNumber());
    }
    return _ballMaterials;
}

const MaterialList& PlaceHolderManager::GetDiceMaterial() {
    if (!_customDiceMaterials.empty()) {
        if (_diceMaterials != _customDiceMaterials) _diceMaterials = _customDiceMaterials;
        return _diceMaterials;
    }
    if (!isOnlyOnce1) {
        isOnlyOnce1 = true;
        _diceMaterials = RandomizeMaterial(_diceMaterials, LevelNumber());
    }
    return _diceMaterials;
}

mt::Color PlaceHolderManager::GetLastPlaceHolderColour(int placeHolderId) {
    if (!_customBallMaterials.empty()) _ballMaterials = _customBallMaterials;
    if (!_customDiceMaterials.empty()) _diceMaterials = _customDiceMaterials;
    const MaterialList& list = _ballType == BallType::Dice ? _diceMaterials : _ballMaterials;
    if (list.empty()) return {0, 0, 0, 0};
    const int length = static_cast<int>(list.size());
    // The index is the id itself, not id - 1, so this is the entry that colours the next id. With
    // 8 entries, id 3 reads entry 3, the colour of id 4, and id 8 wraps to entry 0.
    const mt::MaterialPtr& entry = list[static_cast<size_t>(((placeHolderId % length) + length) % length)];
    return entry ? entry->color : mt::Color{0, 0, 0, 0};
}
