/*
 * Lets the level open, then runs the solver once on the current board and, if the answer is that
 * the level is lost, shows a panel and slides in the skip button.
 */
#include "ui/UnwinnableLevel.h"

#include <chrono>
#include <vector>

#include "board/GameManager.h"
#include "puzzle/LevelBoard.h"
#include "puzzle/LevelSolver.h"
#include "ui/HintManager.h"
#include "ui/UIAnimation.h"

void UnwinnableLevel::Start() { StartCoroutine(Judge()); }

mt::Routine UnwinnableLevel::Judge() {
    co_await mt::WaitForSeconds(kJudgeAfterSeconds);
    const GameManager* game = GameManager::Instance();
    const HintManager* hint = _hint.Get();
    if (!game || !hint || game->IsGameOver()) co_return;
    LevelBoard board;
    hint->ReadBoard(board);
    LevelSolver solver(board);
    // The time limit counts from here, after the board is read, so reading it takes nothing from
    // the search.
    solver.SetDeadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(kJudgeMilliseconds));
    std::vector<int> path;
    // Only a definite Lost counts; any other answer leaves the screen as it is.
    if (solver.NextWinningPath(game->CurrentId(), path) != LevelSolver::Hint::Lost) co_return;
    _lost = true;
    if (mt::GameObject* panel = _panel.Get()) panel->SetActive(true);
    if (UIAnimation* animation = _uiAnimation.Get()) animation->PlaySkipBtnAnimation();
}
