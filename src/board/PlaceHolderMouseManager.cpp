/*
 * Passes pointer press, enter and hover on a cell to the game's rules, along with the cell found
 * on the same object in Awake. The game manager is looked up anew for each event, and the event is
 * dropped if either is missing.
 */
#include "board/PlaceHolderMouseManager.h"

#include "board/GameManager.h"
#include "board/PlaceHolderProperties.h"
#include "platform/core/GameObject.h"

void PlaceHolderMouseManager::Awake() { _placeHolderProperties = gameObject().GetComponent<PlaceHolderProperties>(); }

void PlaceHolderMouseManager::OnMouseDown() {
    GameManager* game = GameManager::Instance();
    if (game && _placeHolderProperties) game->MouseDownPlaceHolder(_placeHolderProperties, false);
}

void PlaceHolderMouseManager::OnMouseEnter() {
    GameManager* game = GameManager::Instance();
    if (game && _placeHolderProperties) game->MouseEnterPlaceHolder(_placeHolderProperties);
}

void PlaceHolderMouseManager::OnMouseOver() {
    GameManager* game = GameManager::Instance();
    if (game && _placeHolderProperties) game->MouseOverPlaceHolder(_placeHolderProperties);
}
