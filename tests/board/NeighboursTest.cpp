// Each cell's neighbours, found through the board's grid of buckets, are exactly those a scan of
// every cell finds (closer than the threshold, in the order the cells were added), on shipped
// boards of every shape: small, with cells off, diagonal-heavy, the largest.
#include <string>
#include <vector>

#include "board/PlaceHolderGridManager.h"
#include "platform/core/GameObject.h"
#include "BoardFixture.h"

namespace {

using board_test::BoardFixture;

class Neighbours : public BoardFixture {};

TEST_F(Neighbours, TheGridLookupFindsWhatAScanOfEveryCellFinds) {
    for (const char* name : {"level01", "level14", "level17", "level52", "level57", "level60"}) {
        std::string error;
        ASSERT_TRUE(LevelFile::Load(std::string(MT_DEFAULT_DATA_DIR) + "/levels/" + name + ".json", level, error)) << error;
        Open(3);
        const std::vector<PlaceHolderProperties*>& cells = grid().AllPlaceHolders();
        ASSERT_FALSE(cells.empty()) << name;
        size_t pairs = 0;
        for (PlaceHolderProperties* cell : cells) {
            const mt::Vector3 at = cell->transform().position();
            std::vector<PlaceHolderProperties*> scanned;
            for (PlaceHolderProperties* other : cells) {
                const float d = glm::distance(other->transform().position(), at);
                if (d != 0 && d < grid().DistanceBetweenAdjacentNeighbours()) scanned.push_back(other);
            }
            const auto* holder = cell->gameObject().GetComponent<PlaceHolderGridManager>();
            ASSERT_TRUE(holder) << name;
            EXPECT_EQ(holder->NeighboursView(), scanned) << name << " cell " << RowCol(cell).first << "," << RowCol(cell).second;
            pairs += scanned.size();
        }
        EXPECT_GT(pairs, cells.size()) << name << ": the boards have neighbours to find";
    }
}

}  // namespace
