#pragma once
#include <string>

namespace carrom {

// One league's numbers: who may enter, what it costs, what a win or a loss brings and the odds of
// the chest kinds a win can bring.
struct League {
    std::string Name;
    std::string Title;
    int MinLevel = 0;
    int WinCP = 0;
    int LoseCP = 0;
    int WinExp = 0;
    int LooseExp = 0;
    int EntryFee = 0;
    int Prize = 0;
    int BronzePercent = 0;
    int SilverPercent = 0;
    int GoldPercent = 0;

    template <class V>
    void Fields(V& v) {
        v("Name", Name);
        v("Title", Title);
        v("MinLevel", MinLevel);
        v("WinCP", WinCP);
        v("LoseCP", LoseCP);
        v("WinExp", WinExp);
        v("LooseExp", LooseExp);
        v("EntryFee", EntryFee);
        v("Prize", Prize);
        v("BronzePercent", BronzePercent);
        v("SilverPercent", SilverPercent);
        v("GoldPercent", GoldPercent);
    }
};

}  // namespace carrom
