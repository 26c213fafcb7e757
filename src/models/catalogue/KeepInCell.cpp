#include "models/catalogue/KeepInCell.h"

#include "models/ModelHolderManager.h"
#include "platform/core/GameObject.h"

void KeepInCell::Awake() {
    // Without a holder (a prefab built on its own) the part stays where the file put it.
    ModelHolderManager* holder = gameObject().GetComponentInParent<ModelHolderManager>();
    if (!holder) return;
    // The model's own object: the ancestor right under the holder.
    mt::Transform* model = &transform();
    while (model->parent() && model->parent() != &holder->transform()) model = model->parent();
    if (model == &transform()) return;  // already a child of the holder
    _model = &model->gameObject();
    _kept = true;
    transform().SetParent(&holder->transform(), true);
}

void KeepInCell::Update() {
    if (_kept && !_model.Get()) {
        _kept = false;
        mt::GameObject::Destroy(&gameObject());
    }
}
