#include "models/catalogue/KeepInCell.h"

#include "models/ModelHolderManager.h"
#include "platform/core/GameObject.h"

const std::vector<ModelField>& KeepInCell::Fields() {
    static const std::vector<ModelField> fields;
    return fields;
}

void KeepInCell::Awake() {
    // Without a holder (a prefab built on its own) the part stays where the file put it.
    if (ModelHolderManager* holder = gameObject().GetComponentInParent<ModelHolderManager>())
        transform().SetParent(&holder->transform(), true);
}
