#pragma once
// A board that shows only what is live. A cell that takes no part any more (its ball merged on)
// loses its model: the model's last start plays out if it has one, then the model shrinks and
// fades away and the cell reads as empty. The merged cell's model becomes its new number's: the
// first start plays on the old model, which then shrinks and fades away while the new number's
// model grows in, so every cell of a number shows that number's model. An undo puts each cell's
// model back at once. Levels with "modelScenes": false do without it: their models stay as they
// were built.
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ModelHolderManager;
class PlaceHolderProperties;
namespace mt {
class MeshRenderer;
}

class LiveModels : public mt::Component {
public:
    static constexpr float kLeaveSeconds = 0.3f;
    static constexpr float kGrowSeconds = 0.35f;

    // Scene settings: the level, for its models and their places; every cell with its holder.
    LevelData _level;
    // A material slot a leaving model fades, with the alpha it had, to put back if it shows again.
    struct Faded {
        mt::Ref<mt::MeshRenderer> renderer;
        size_t slot = 0;
        float alpha = 1;
    };
    struct Holder {
        int id = 0;  // the number whose model it holds
        mt::Ref<ModelHolderManager> models;
        std::vector<Faded> faded;
    };
    struct Cell {
        mt::Ref<PlaceHolderProperties> cell;
        std::vector<Holder> holders;  // the first is the one the level was built with
        int shownId = 0;              // the number whose model shows, 0 for none
        bool changing = false;
    };
    std::vector<Cell> _cells;

    void Start() override;
    void Update() override;

private:
    mt::Routine Change(size_t index, int id);
    ModelHolderManager* HolderFor(Cell& cell, int id, bool& built);
    // Fades every shown material under the holder out with its shrinking, and puts them back.
    static void FadeOut(Holder& holder);
    static void Unfade(Holder& holder);
    // Every cell shows its number's model at once (after an undo).
    void ShowAsTheBoardIs();
    float _fullScale = 1;
    std::vector<std::string> _reported;
};
