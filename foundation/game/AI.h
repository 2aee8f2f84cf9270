#pragma once

namespace carrom {

// How the built-in opponent plays: when it skips, when it leaves, when it lets a losing player win,
// how well it aims and how long it takes over its moves (milliseconds and seconds as named).
struct AI {
    int SkipFreeShotsSpan = 0;
    int SkipTurnPercent = 0;
    int TimeoutToLeaveMinutes = 0;
    int PlayerLooseStreakForWinSolution = 2;
    int WinSolutionAccuracyShotMin = 7;
    int WinSolutionAccuracyShotMax = 9;
    float PlayerAccuracyPercent = 0.75f;
    int ActionTimeOutMin = 500;
    int ActionTimeOutMax = 1500;
    float AnimationDurationMin = 0.5f;
    float AnimationDurationMax = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("SkipFreeShotsSpan", SkipFreeShotsSpan);
        v("SkipTurnPercent", SkipTurnPercent);
        v("TimeoutToLeaveMinutes", TimeoutToLeaveMinutes);
        v("PlayerLooseStreakForWinSolution", PlayerLooseStreakForWinSolution);
        v("WinSolutionAccuracyShotMin", WinSolutionAccuracyShotMin);
        v("WinSolutionAccuracyShotMax", WinSolutionAccuracyShotMax);
        v("PlayerAccuracyPercent", PlayerAccuracyPercent);
        v("ActionTimeOutMin", ActionTimeOutMin);
        v("ActionTimeOutMax", ActionTimeOutMax);
        v("AnimationDurationMin", AnimationDurationMin);
        v("AnimationDurationMax", AnimationDurationMax);
    }
};

}  // namespace carrom
