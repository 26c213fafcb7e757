#pragma once
// Where the game reports level progress; each call goes on unchanged to the analytics control.
class SDK_Glue {
public:
    SDK_Glue() = delete;

    static void GA_OnLevelStart(int lvNum);
    static void GA_OnLevelComplete(int lvNum);
    static void GA_OnLevelFail(int lvNum);
    static void GA_OnHint(int lvNum, const char* answer);
    static void GA_OnUndo(int lvNum);
};
