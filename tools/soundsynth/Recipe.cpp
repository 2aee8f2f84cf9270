/*
 * Turns recipe text into plain structs, checking the values as it reads them and throwing at the
 * first one it rejects. ParseRecipe reads the top-level fields, works out the length of a beat in
 * seconds and hands both that and a path such as "voices[0]" to ParseVoice. The path grows on the
 * way down, so an error names the exact field. Notes, patterns and repeats are all flattened here
 * into one list of events timed in seconds, so the renderer needs no notion of beats or tempo.
 */
#include "tools/soundsynth/Recipe.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace eng::soundsynth {
namespace {

using Json = nlohmann::json;

// Being noreturn lets the parsers call this as the last statement of a branch without returning a
// value after it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Typos in a recipe would otherwise be silently ignored and the sound would just be wrong.
void CheckFields(const Json& object, const std::string& where, std::initializer_list<const char*> allowed) {
    // This check has to run before the lookups in each parser, because reading a field of an array
    // or a number throws a JSON library error that carries no path.
    if (!object.is_object()) Fail(where, "expected an object");
    for (auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* name : allowed) known = known || key == name;
        if (!known) Fail(where, "unknown field '" + key + "'");
    }
}

// Reads an optional number. Both bounds are inclusive, and the fallback is returned as it is,
// without a range check. A field that is present but null counts as a wrong type, not as absent.
double Number(const Json& object, const char* key, const std::string& where, double fallback, double min, double max) {
    if (!object.contains(key)) return fallback;
    // Indexing a const object needs an existing key, hence the contains test first.
    const Json& v = object[key];
    if (!v.is_number()) Fail(where + "." + key, "expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        Fail(where + "." + key, "must lie between " + std::to_string(min) + " and " + std::to_string(max));
    return d;
}

// "A4", "C#5", "Bb2": equal temperament around A4 = 440 Hz.
double NoteFrequency(const std::string& name, const std::string& where) {
    // Semitones above C, not above A, because the octave number changes at C: B4 is followed by
    // C5.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) Fail(where, "not a note: '" + name + "'");
    // The first character is always the letter, so "bb4" reads as B flat. The cast is needed
    // because toupper is undefined for negative char values.
    const char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') Fail(where, "not a note: '" + name + "'");
    int semitone = steps[letter - 'A'];
    size_t i = 1;
    // Accidentals add up and may leave the octave: "Cb4" gives -1, which comes out as the same
    // pitch as B3.
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) semitone += name[i] == '#' ? 1 : -1;
    // Catches names such as "C#", where the accidentals used up the whole text.
    if (i >= name.size()) Fail(where, "a note needs an octave: '" + name + "'");
    int octave = 0;
    for (; i < name.size(); ++i) {
        // Only digits pass, so negative octaves are rejected.
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) Fail(where, "not a note: '" + name + "'");
        octave = octave * 10 + (name[i] - '0');
    }
    // MIDI numbering, where A4 is 12 * 5 + 9 = 69. C#5 is 12 * 6 + 1 = 73, four semitones higher,
    // which gives about 554.4 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Zero is refused, which lets Voice::glideTo use 0 for "no glide" and keeps the glide ratio in the
// renderer from dividing by zero.
double Frequency(const Json& v, const std::string& where) {
    if (v.is_string()) return NoteFrequency(v.get<std::string>(), where);
    if (!v.is_number() || !(v.get<double>() > 0) || v.get<double>() > 20000)
        Fail(where, "expected a frequency in Hz (0..20000) or a note name");
    return v.get<double>();
}

// "3/4" or "0.75".
double Beats(const std::string& text, const std::string& where) {
    // The throws below and those of stod all end in the catch, so every malformed length gives the
    // same message with the full text.
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        // stod stops at the first character it can't use. For "3/4" it reads 3 and leaves used at
        // 1, on the slash; the rest must then be a number to its very end, so "1/2/3" fails.
        if (used < text.size() && text[used] == '/') {
            const std::string rest = text.substr(used + 1);
            size_t usedDen = 0;
            const double den = std::stod(rest, &usedDen);
            if (usedDen != rest.size() || den <= 0) throw std::invalid_argument("den");
            value /= den;
        } else if (used != text.size()) {
            throw std::invalid_argument("tail");
        }
        // Written as a negation so that NaN, which stod accepts as text, is refused too.
        if (!(value > 0) || value > 1000) throw std::invalid_argument("range");
        return value;
    } catch (const std::exception&) {
        Fail(where, "not a length in beats: '" + text + "'");
    }
}

// Fields left out keep the defaults of the struct. Times are in seconds, sustain is a level from 0
// to 1.
Envelope ParseEnvelope(const Json& j, const std::string& where) {
    CheckFields(j, where, {"attack", "hold", "decay", "sustain", "release"});
    Envelope e;
    e.attack = Number(j, "attack", where, e.attack, 0, 30);
    e.hold = Number(j, "hold", where, e.hold, 0, 30);
    e.decay = Number(j, "decay", where, e.decay, 0, 30);
    e.sustain = Number(j, "sustain", where, e.sustain, 0, 1);
    e.release = Number(j, "release", where, e.release, 0, 30);
    return e;
}

// Type and q are optional, but the frequency must be given and may be a note name.
Filter ParseFilter(const Json& j, const std::string& where) {
    CheckFields(j, where, {"type", "freq", "q"});
    Filter f;
    const std::string type = j.value("type", "lowpass");
    if (type == "lowpass")
        f.type = FilterType::Lowpass;
    else if (type == "highpass")
        f.type = FilterType::Highpass;
    else if (type == "bandpass")
        f.type = FilterType::Bandpass;
    else
        Fail(where + ".type", "expected lowpass, highpass or bandpass");
    if (!j.contains("freq")) Fail(where, "a filter needs 'freq'");
    f.frequency = Frequency(j["freq"], where + ".freq");
    f.q = Number(j, "q", where, f.q, 0.1, 50);
    return f;
}

Wave ParseWave(const Json& j, const std::string& where) {
    if (!j.is_string()) Fail(where, "expected sine, triangle, square, saw or noise");
    const std::string w = j.get<std::string>();
    if (w == "sine") return Wave::Sine;
    if (w == "triangle") return Wave::Triangle;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "noise") return Wave::Noise;
    Fail(where, "unknown wave '" + w + "'");
}

// Only a bar line standing alone is dropped; one glued to a note stays in the token and makes its
// length invalid.
std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string token; in >> token;)
        if (token != "|") out.push_back(token);  // bar lines are only for the reader
    return out;
}

// "C4:1 E4+G4:1/2 r:1/2": pitches (chords joined by +, r for a rest) and their lengths in beats.
std::vector<Event> ParseNotes(const std::string& text, double start, double beat, double legato,
                              const std::string& where) {
    std::vector<Event> events;
    // Counted in beats and advanced by rests as well. At 0.5 s per beat and legato 0.9, "C4:1
    // E4+G4:1/2" holds C4 from 0 for 0.45 s and the chord from 0.5 for 0.225 s.
    double position = 0;
    for (const std::string& token : Tokens(text)) {
        const size_t colon = token.find(':');
        if (colon == std::string::npos) Fail(where, "a note needs ':' and its beats: '" + token + "'");
        const std::string pitches = token.substr(0, colon);
        const double beats = Beats(token.substr(colon + 1), where);
        if (pitches != "r") {
            Event e;
            e.start = start + position * beat;
            // Legato shortens only how long the note is held, not the distance to the next one.
            e.gate = beats * beat * legato;
            // Running up to and including size() turns a trailing plus, as in "C4+", into an empty
            // name, which NoteFrequency rejects. After the last pitch, from is size() + 1 and the
            // loop ends.
            for (size_t from = 0; from <= pitches.size();) {
                size_t plus = pitches.find('+', from);
                if (plus == std::string::npos) plus = pitches.size();
                e.frequencies.push_back(NoteFrequency(pitches.substr(from, plus - from), where));
                from = plus + 1;
            }
            events.push_back(std::move(e));
        }
        position += beats;
    }
    return events;
}

// "X-x- x-x-": one step per character, X a full hit, x a soft one, - or . silence; spaces are ignored.
std::vector<Event> ParsePattern(const std::string& text, double start, double step, double legato, double frequency,
                                const std::string& where) {
    std::vector<Event> events;
    int index = 0;
    for (char c : text) {
        if (c == ' ' || c == '|') continue;
        if (c == 'X' || c == 'x') {
            Event e;
            // Multiplying the index, instead of adding up steps, keeps rounding errors from
            // building up over a long pattern.
            e.start = start + index * step;
            e.gate = step * legato;
            e.frequencies = {frequency};
            e.gain = c == 'X' ? 1.0 : 0.5;
            events.push_back(e);
        } else if (c != '-' && c != '.') {
            Fail(where, std::string("unknown pattern step '") + c + "'");
        }
        // Reached by hits and silences but not by spaces or bars, so "X- x-" places its hits at
        // steps 0 and 2.
        ++index;
    }
    return events;
}

// The beat is in seconds. Index is the voice's place in the list and serves only for the default
// seed.
Voice ParseVoice(const Json& j, const std::string& where, double beat, uint32_t index) {
    CheckFields(j, where,
                {"wave", "freq", "duty", "glide", "vibrato", "envelope", "filter", "gain", "seed", "start", "duration",
                 "repeat", "notes", "pattern", "step", "legato"});
    Voice v;
    if (!j.contains("wave")) Fail(where, "a voice needs 'wave'");
    v.wave = ParseWave(j["wave"], where + ".wave");
    v.duty = Number(j, "duty", where, v.duty, 0.01, 0.99);
    v.gain = Number(j, "gain", where, v.gain, 0, 100);
    // Defaults to 1 for the first voice, 2 for the next and so on, so two noise voices don't share
    // a sequence. The upper bound fits in 32 bits.
    v.seed = uint32_t(Number(j, "seed", where, index + 1, 0, 4e9));
    if (j.contains("envelope")) v.envelope = ParseEnvelope(j["envelope"], where + ".envelope");
    if (j.contains("filter")) {
        const Json& f = j["filter"];
        if (f.is_array())
            for (size_t i = 0; i < f.size(); ++i)
                v.filters.push_back(ParseFilter(f[i], where + ".filter[" + std::to_string(i) + "]"));
        else
            v.filters.push_back(ParseFilter(f, where + ".filter"));
    }
    if (j.contains("glide")) {
        const Json& g = j["glide"];
        CheckFields(g, where + ".glide", {"to", "time"});
        if (!g.contains("to")) Fail(where + ".glide", "a glide needs 'to'");
        v.glideTo = Frequency(g["to"], where + ".glide.to");
        // The lower bound keeps the time above zero, as the renderer divides by it.
        v.glideTime = Number(g, "time", where + ".glide", 0.1, 0.0001, 30);
    }
    if (j.contains("vibrato")) {
        const Json& g = j["vibrato"];
        CheckFields(g, where + ".vibrato", {"rate", "semitones"});
        v.vibratoRate = Number(g, "rate", where + ".vibrato", 5, 0, 50);
        v.vibratoSemitones = Number(g, "semitones", where + ".vibrato", 0.2, 0, 12);
    }

    const double start = Number(j, "start", where, 0, 0, 60);
    const double legato = Number(j, "legato", where, 0.9, 0.01, 1);
    const bool hasNotes = j.contains("notes");
    const bool hasPattern = j.contains("pattern");
    if (hasNotes && hasPattern) Fail(where, "a voice has either 'notes' or 'pattern'");
    // Stays 0 for noise without a pitch. The event still needs this one entry, since Render makes
    // one pass per frequency and would skip an event with none.
    double frequency = 0;
    if (j.contains("freq"))
        frequency = Frequency(j["freq"], where + ".freq");
    else if (!hasNotes && v.wave != Wave::Noise)
        Fail(where, "a tone needs 'freq' or 'notes'");
    if (hasNotes) {
        if (!j["notes"].is_string()) Fail(where + ".notes", "expected a string");
        v.events = ParseNotes(j["notes"].get<std::string>(), start, beat, legato, where + ".notes");
    } else if (hasPattern) {
        if (!j["pattern"].is_string()) Fail(where + ".pattern", "expected a string");
        if (!j.contains("step")) Fail(where, "a pattern needs 'step' (beats per character)");
        // Given in beats per character, turned into seconds here.
        const double step = Number(j, "step", where, 0.5, 0.001, 64) * beat;
        v.events = ParsePattern(j["pattern"].get<std::string>(), start, step, legato, frequency, where + ".pattern");
    } else {
        Event e;
        e.start = start;
        // Without a duration the gate stays infinite, and the event sounds to the end of the
        // recipe with no release.
        if (j.contains("duration")) e.gate = Number(j, "duration", where, 0, 0.0001, 60);
        e.frequencies = {frequency};
        v.events.push_back(e);
    }

    // Copies whatever events the voice has by now, so a whole phrase or pattern can repeat. The
    // interval is in seconds, not beats, and copies may overlap because the renderer adds them up.
    if (j.contains("repeat")) {
        const Json& r = j["repeat"];
        const std::string at = where + ".repeat";
        CheckFields(r, at, {"count", "interval", "gain", "pitch"});
        // A fraction is cut off: 2.5 gives 2.
        const int count = int(Number(r, "count", at, 1, 1, 1000));
        if (!r.contains("interval")) Fail(at, "a repeat needs 'interval' (seconds)");
        const double interval = Number(r, "interval", at, 0, 0.0001, 60);
        const double gainStep = Number(r, "gain", at, 1, 0, 10);
        const double pitchStep = Number(r, "pitch", at, 1, 0.01, 100);
        // A copy is needed because the list is emptied and refilled from it.
        const std::vector<Event> once = v.events;
        v.events.clear();
        for (int i = 0; i < count; ++i)
            for (Event e : once) {
                // The first round changes nothing, as any factor to the power 0 is 1. With
                // interval 0.1, gain 0.5 and pitch 2, a 440 Hz event at 0 returns at 0.1 with half
                // the gain and 880 Hz, then at 0.2 with a quarter and 1760 Hz. A glide target
                // belongs to the voice and isn't scaled.
                e.start += i * interval;
                e.gain *= std::pow(gainStep, i);
                for (double& f : e.frequencies) f *= std::pow(pitchStep, i);
                v.events.push_back(std::move(e));
            }
    }
    return v;
}

}  // namespace

Recipe ParseRecipe(const std::string& text) {
    Json j;
    try {
        // The last two arguments ask for exceptions on bad syntax and for comments to be skipped.
        j = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(std::string("not valid JSON: ") + e.what());
    }
    CheckFields(j, "recipe", {"length", "beats", "tempo", "peak", "loop", "voices"});
    Recipe r;
    const double tempo = Number(j, "tempo", "recipe", 120, 10, 1000);
    const double beat = 60.0 / tempo;
    // Equal answers mean both or neither were given.
    if (j.contains("length") == j.contains("beats")) Fail("recipe", "give either 'length' (seconds) or 'beats'");
    r.length = j.contains("length") ? Number(j, "length", "recipe", 0, 0.001, 60)
                                    : Number(j, "beats", "recipe", 0, 0.001, 1000) * beat;
    // Matters for beats: 1000 of them at tempo 120 would last 500 seconds.
    if (r.length > 60) Fail("recipe", "longer than 60 seconds");
    r.peak = Number(j, "peak", "recipe", r.peak, 0.01, 1);
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) Fail("recipe.loop", "expected true or false");
        r.loop = j["loop"].get<bool>();
    }
    if (!j.contains("voices") || !j["voices"].is_array() || j["voices"].empty())
        Fail("recipe", "needs a non-empty 'voices' list");
    for (size_t i = 0; i < j["voices"].size(); ++i)
        r.voices.push_back(ParseVoice(j["voices"][i], "voices[" + std::to_string(i) + "]", beat, uint32_t(i)));
    return r;
}

}  // namespace eng::soundsynth
