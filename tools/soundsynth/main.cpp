// soundsynth RECIPE.json OUT.wav: renders one sound recipe to a 16-bit mono 44.1 kHz WAV file.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/soundsynth/Recipe.h"
#include "tools/soundsynth/Synth.h"
#include "tools/soundsynth/WavWriter.h"

namespace {

constexpr int SampleRate = 44100;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: soundsynth RECIPE.json OUT.wav\n", stderr);
        return 2;
    }
    const std::filesystem::path recipeFile = argv[1];
    const std::filesystem::path outFile = argv[2];
    try {
        std::ifstream in(recipeFile, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read the recipe");
        std::ostringstream text;
        text << in.rdbuf();
        const auto recipe = eng::soundsynth::ParseRecipe(text.str());
        const auto samples = eng::soundsynth::Render(recipe, SampleRate);
        if (outFile.has_parent_path()) std::filesystem::create_directories(outFile.parent_path());
        // Written aside and moved into place, so a failed run never leaves a file that looks up to date.
        std::filesystem::path partial = outFile;
        partial += ".partial";
        eng::soundsynth::WriteWav(partial, samples, SampleRate);
        std::filesystem::rename(partial, outFile);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundsynth: %s: %s\n", recipeFile.string().c_str(), e.what());
        return 1;
    }
    return 0;
}
