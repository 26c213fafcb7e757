#pragma once
// What the solver found out about a level, in terms a player would feel.
struct LevelRating {
    bool winnable = false;
    int ids = 0;
    int cells = 0;         // cells that take part
    int largestGroup = 0;  // most cells one path must join (the merged cell included)
    // Complete paths for id 1 after which the level can still be won, and those after which it
    // cannot.
    double firstWinning = 0;
    double firstLosing = 0;
    double winningOrders = 0;  // distinct sequences of complete paths that win
    // The chance of winning for a player who always joins the whole group and picks among the
    // complete paths at random; "careful" also never merges into a dead end that shows at once
    // (a last cell with no neighbour of the next id) while another path is left.
    double blindChance = 0;
    double carefulChance = 0;
    // -log2(carefulChance): 0 when no sensible path loses, 1 for an even chance, 3 for one in
    // eight. The level's rating.
    double rating = 0;
    // Most merges a careful player can still make after a wrong path before the loss shows;
    // -1 when every careful path wins.
    int trapDepth = -1;
    // On a board that cannot be won: the furthest id any line of merges reaches, and whether
    // complete paths through it exist there (every one ending with no cell of the next id
    // beside it: a dead end) or none does (the group cannot be joined in one path).
    int stuckId = 0;
    bool stuckAtDeadEnd = false;

    // The rating in a player's words, on the scale of the shipped levels: below 1 "easy", then
    // "medium", "hard", "very hard", and from 4 "fiendish".
    static const char* Words(double rating) {
        if (rating < 1) return "easy";
        if (rating < 2) return "medium";
        if (rating < 3) return "hard";
        if (rating < 4) return "very hard";
        return "fiendish";
    }
};
