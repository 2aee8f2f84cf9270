/*
 * Plays one turn for the computer side. StartAI launches RunTurnAsync, which either announces that
 * the opponent leaves, waits out the turn timer when GenerateShot yields nothing, or sends a
 * slider move and a direction move with pauses between them and then releases the striker. The
 * shot comes from a search over slider positions, targets and pockets, or from a random aim, and
 * the human player's saved statistics decide which and how good it is. The configuration and the
 * save must be set before Initialize, which reads both, and the piece types before the first turn.
 */
#include "match/opponent/AiPredictionController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/extras/ListExtension.h"
#include "framework/extras/TaskExtensions.h"
#include "match/communicator/LocalCommunicator.h"
#include "match/communicator/TurnData.h"
#include "match/gameplay/GameModel.h"
#include "match/gameplay/TurnTimerController.h"
#include "match/striker/PositionStrikerModule.h"
#include "match/striker/SliderStrikerModule.h"
#include "match/striker/StrikerController.h"
#include "match/striker/StrikerGameConfig.h"
#include "match/striker/StrikerView.h"
#include "match/table/PocketView.h"
#include "match/table/PuckView.h"
#include "match/table/TableController.h"
#include "match/table/TableView.h"

namespace carrom {

namespace {

constexpr float RadToDeg = 57.29578f;
constexpr int SliderSteps = 100;

float Dot(eng::Vec3 a, eng::Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The zero vector for one too short to have a direction.
eng::Vec3 Normalized(eng::Vec3 v) {
    float length = v.Magnitude();
    return length > 0.00001f ? v / length : eng::Vec3{};
}

// The line through two points in the x-y plane, ready for many distance queries.
struct Line {
    // Members are initialised in the order they are declared, and ayDx and axDy read dx and dy, so
    // dx and dy must stay declared first.
    Line(eng::Vec3 a, eng::Vec3 b)
        : dx(b.x - a.x),
          dy(b.y - a.y),
          ayDx(a.y * dx),
          axDy(a.x * dy),
          length(eng::Vec2::Distance({a.x, a.y}, {b.x, b.y})) {}

    // Divides a cross product by the base length, which gives the distance to the endless line,
    // not to the segment. For a = (0, 0), b = (4, 0) and the point (1, 3) the cross product is -12
    // and the distance 12 / 4 = 3. Equal end points give NaN, which fails the less-than tests in
    // GetShotOptions and so counts as no blocker.
    float DistanceOf(eng::Vec3 point) const {
        float cross = point.x * dy - point.y * dx + ayDx - axDy;
        return std::abs(cross) / length;
    }

    float dx, dy, ayDx, axDy, length;
};

void Log(const std::string& text) {
    eng::EngineLog::Message(text);
}

// Shortest readable form: 0.9 rather than 0.900000.
std::string Text(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

void AiPredictionController::SetStrikerController(StrikerController& strikerController) {
    _strikerController = strikerController;
}

void AiPredictionController::SetTableController(TableController& tableController) {
    _tableController = tableController;
}

void AiPredictionController::SetTurnTimerController(TurnTimerController& turnTimerController) {
    _turnTimerController = turnTimerController;
}

void AiPredictionController::Initialize(LocalCommunicator& localCommunicator) {
    _localCommunicator = &localCommunicator;
    if (IsPlayerMustWin()) SelectNextAccuracyShot();
    // With 1 here, the first check in IsCanSkipTurn that gets past the free shots plans a new skip
    // instead of comparing against an old one.
    _turnForCalculateNextSkipped = 1;
}

// Decides what GetPucksForShot may aim at. In Freestyle the colour passed in is ignored; in
// Classic it is joined by the queen.
void AiPredictionController::SetupPuckTypes(PuckType opponentPuckType, GameMode gameMode) {
    switch (gameMode) {
        case GameMode::Freestyle:
            _puckTypes = {PuckType::White, PuckType::Black, PuckType::Queen};
            break;
        case GameMode::Classic:
            _puckTypes = {opponentPuckType, PuckType::Queen};
            break;
    }
}

void AiPredictionController::StartAI(eng::CancellationToken ct) {
    eng::Forget(RunTurnAsync(std::move(ct)));
}

void AiPredictionController::OnDestroyed() {
    // Work that resumes late can still reach this object, so SimulateSkipTurn and
    // ApplyShotSynchronously test this flag before they act.
    _isDestroyed = true;
}

const AI& AiPredictionController::Config() const {
    if (!_remoteGlobalConfig) throw std::logic_error("the opponent needs the game-design configuration");
    return _remoteGlobalConfig->Data().AI;
}

const UserStats& AiPredictionController::Stats() const {
    if (!_userSaveFile) throw std::logic_error("the opponent needs the player's save");
    return _userSaveFile->Data().Stats;
}

eng::Task<> AiPredictionController::RunTurnAsync(eng::CancellationToken ct) {
    if (IsLeave()) {
        if (_localCommunicator) _localCommunicator->InvokeOpponentLeave();
        co_return;
    }
    // The shot is fixed before the first pause, and the same one is released at the end whether
    // the moves were all shown or cut short.
    std::optional<ShotOption> shot = GenerateShot();
    if (!shot) {
        co_await SimulateSkipTurn(ct);
        co_return;
    }
    // The waits below are tied to this component: once it is gone they never resume.
    for (const StrikerMoveData& move : GetDataList(shot)) {
        co_await WaitDelayAsync(ct);
        // A cancelled token or a turn timer that has run out skips the remaining moves and plays
        // the shot at once instead of dropping it.
        if (ct.IsCancellationRequested() || (_turnTimerController && _turnTimerController->IsFinish())) {
            ApplyShotSynchronously(shot);
            co_return;
        }
        if (_localCommunicator) _localCommunicator->InvokeOpponentStrikerMove(move);
        // Converts seconds to whole milliseconds by cutting off the fraction: 0.4567 s becomes
        // 456.
        double milliseconds = static_cast<double>(static_cast<int64_t>(move.duration * 1000.0f));
        co_await TaskExtensions::SafeAsync(eng::DelayAsync(*this, milliseconds, ct));
    }
    co_await WaitDelayAsync(ct);
    ApplyShotSynchronously(shot);
}

// Passes the turn by waiting on the turn timer and then reporting a timeout without a recording.
// If there is no timer the report goes out at once, and a cancelled token suppresses it.
eng::Task<> AiPredictionController::SimulateSkipTurn(eng::CancellationToken ct) {
    // The timer's wait is not tied to this component, so its liveness is checked after it.
    std::shared_ptr<eng::Liveness> liveness = GetLiveness();
    if (TurnTimerController* timer = _turnTimerController.Get()) co_await timer->WaitFinishAsync();
    if (!liveness->alive || _isDestroyed || ct.IsCancellationRequested()) co_return;
    if (_localCommunicator) _localCommunicator->InvokeOpponentShot(TurnData(FinishTurnReason::Timeout));
}

eng::Task<> AiPredictionController::WaitDelayAsync(eng::CancellationToken ct) {
    const AI& config = Config();
    int milliseconds = eng::Random::Current().Range(config.ActionTimeOutMin, config.ActionTimeOutMax);
    co_await TaskExtensions::SafeAsync(eng::DelayAsync(*this, milliseconds, ct));
}

bool AiPredictionController::IsLeave() const {
    if (!_gameModel) return false;
    const AI& config = Config();
    // The start is read on the same kind of wall clock it was taken from.
    const eng::DateTime& start = _gameModel->StartTime;
    eng::DateTime now = start.Kind() == eng::DateTimeKind::Local ? eng::Clock::LocalNow() : eng::Clock::UtcNow();
    eng::TimeSpan sinceStart = now - start;
    if (!(sinceStart.TotalMinutes() > config.TimeoutToLeaveMinutes)) return false;
    auto human = _gameModel->GetPlayer(PlayerType::Player);
    // Both conditions must hold: the match has lasted longer than the limit, and the human has let
    // at least three turns time out. With two missed turns the opponent stays.
    return human && human->MissedShotsByTimeout > 2;
}

bool AiPredictionController::IsPlayerMustWin() const {
    const UserStats& stats = Stats();
    // The streak must equal the configured length exactly: with a setting of 3, a streak of 3
    // qualifies and one of 4 does not. A player without a finished game count also qualifies.
    return stats.currentLooseStreak == Config().PlayerLooseStreakForWinSolution || stats.gamePlayed == 0;
}

// Draws the interval that GenerateShot divides the shot count by to decide which shots are
// properly searched in a match the player must win.
void AiPredictionController::SelectNextAccuracyShot() {
    const AI& config = Config();
    _nextAccuracyShot =
        eng::Random::Current().Range(config.WinSolutionAccuracyShotMin, config.WinSolutionAccuracyShotMax);
}

// Plans one skipped turn per span of the player's total shots and answers true when the count hits
// it. With 20 percent the span is 100 / 20 + 1 = 6; planning at 30 shots with an offset of 4 skips
// at 34 and plans again from 36. The call that plans returns false itself.
bool AiPredictionController::IsCanSkipTurn(const UserStats& stats) {
    int shots = stats.totalShots;
    const AI& config = Config();
    if (shots <= config.SkipFreeShotsSpan) return false;
    if (shots < _turnForCalculateNextSkipped) return shots == _skippedTurn;
    // Zero percent must not reach the division. Its span of 1 puts the skip no earlier than the
    // next planning point, so it is never taken.
    int span = config.SkipTurnPercent == 0 ? 1 : 100 / config.SkipTurnPercent + 1;
    int offset = eng::Random::Current().Range(1, span);
    _skippedTurn = shots + offset;
    _turnForCalculateNextSkipped = shots + span;
    return false;
}

// Chooses a window in the options ranked best first. A player above the accuracy threshold faces
// the top of the list; otherwise the best ones are passed over. With 40 options, a threshold of
// 0.8 and accuracy 0.75, a quarter is skipped, giving 10 and 5; accuracy 0.3 would skip 28 but is
// held at half, 20. That cap leaves at least one option to take whenever the list is not empty.
std::pair<int, int> AiPredictionController::GetSkipAndTake(int count, float accuracy, float playerAccuracyPercent) {
    int skip = 0;
    if (!(accuracy > playerAccuracyPercent))
        skip = std::min(count / 2, static_cast<int>(std::trunc((1.0f - accuracy) * static_cast<float>(count))));
    int take = std::min(5, count - skip);
    return {skip, take};
}

std::optional<ShotOption> AiPredictionController::GenerateShot() {
    UserStats stats = Stats();
    float accuracy = stats.Accuracy();
    bool mustWin = IsPlayerMustWin();
    Log(std::string("[AI] Player must win: ") + (mustWin ? "True" : "False"));
    Log("[AI] Player accuracy: " + Text(accuracy));

    // The skip check comes before the must-win branch, so a planned skip also happens in a match
    // the player must win.
    if (IsCanSkipTurn(stats)) {
        Log("[AI] Skipping turn");
        return std::nullopt;
    }
    if (mustWin) {
        // In a must-win match just the shots divisible by the interval are searched: with an
        // interval of 4, 10 shots leave 2 and give a random aim, while 12 leave 0 and give a
        // searched shot and a new interval. An interval of 0 would break the modulo, so the shot
        // count itself stands in for the remainder.
        int remainder = _nextAccuracyShot == 0 ? stats.totalShots : stats.totalShots % _nextAccuracyShot;
        if (remainder != 0) return GetRandomShotOption();
        SelectNextAccuracyShot();
    }

    std::vector<ShotOption> options = GetShotOptions();
    if (options.empty()) return std::nullopt;
    // Only the slice the pick comes from is put in order. Ties go by the order the options were made in,
    // so the slice holds what a stable sort of the whole list would put there.
    struct Rank {
        float strikerToPuck;
        float puckToPocket;
        float angle;
        uint32_t index;
        // Clearer striker paths come first, then clearer pocket paths, then smaller angles.
        // Options with no blockers have 0 in both sums, so the angle decides among them.
        bool operator<(const Rank& o) const {
            if (strikerToPuck != o.strikerToPuck) return strikerToPuck < o.strikerToPuck;
            if (puckToPocket != o.puckToPocket) return puckToPocket < o.puckToPocket;
            if (angle != o.angle) return angle < o.angle;
            return index < o.index;
        }
    };
    std::vector<Rank> ranked;
    ranked.reserve(options.size());
    for (uint32_t i = 0; i < options.size(); ++i) {
        const ShotOption& o = options[i];
        ranked.push_back({o.strikerToPuckInteractions, o.puckToPocketInteractions, o.angle, i});
    }

    int count = static_cast<int>(ranked.size());
    auto [skip, take] = GetSkipAndTake(count, accuracy, Config().PlayerAccuracyPercent);
    Log("[AI] Options: " + std::to_string(count) + "  Skip: " + std::to_string(skip) +
        " Take: " + std::to_string(take));
    // First moves the skipped best options to the front, so that the partial sort only has to
    // order the window behind them. The skip is below the count because the list is not empty
    // here.
    std::nth_element(ranked.begin(), ranked.begin() + skip, ranked.end());
    std::partial_sort(ranked.begin() + skip, ranked.begin() + skip + take, ranked.end());
    std::vector<uint32_t> picked;
    for (int i = skip; i < skip + take; ++i) picked.push_back(ranked[static_cast<size_t>(i)].index);
    ListExtension::Shuffle(picked);
    const ShotOption& chosen = options[picked.front()];
    Log("[AI] Shot success: " + Text(CalculateSuccess(chosen)));
    return chosen;
}

std::vector<PuckView*> AiPredictionController::GetPucksForShot() const {
    if (!_tableController) return {};
    std::vector<PuckView*> pucks = _tableController->GetActivePucks(std::span<const PuckType>(_puckTypes));
    // When the last two candidates include the queen, it becomes the sole target and is played
    // before the other piece. With more candidates it gets no preference.
    if (pucks.size() == 2) {
        for (PuckView* puck : pucks)
            if (puck->Type() == PuckType::Queen) return {puck};
    }
    return pucks;
}

// Tries each slider step against each target and pocket and scores the geometry without simulating
// physics. Three targets and four pockets give up to 100 * 3 * 4 = 1200 options, less those that
// would need a cut of a right angle or more. A missing table, striker or target gives an empty
// list, which passes the turn.
std::vector<ShotOption> AiPredictionController::GetShotOptions() const {
    std::vector<ShotOption> options;
    if (!_tableController || !_strikerController) return options;
    std::vector<PuckView*> targets = GetPucksForShot();
    if (targets.empty()) return options;
    std::vector<PuckView*> board = _tableController->GetActivePucks();
    std::vector<PocketView*> pocketViews;
    if (TableView* tableView = _tableController->GetTableView()) pocketViews = tableView->Pockets();
    PositionStrikerModule& position = _strikerController->PositionModule();
    SliderStrikerModule& slider = _strikerController->SliderModule();
    float strikerRadius = _strikerController->StrikerView().Radius();

    // Nothing moves during the search, so every place is read once, and what does not depend on where
    // the striker stands is worked out once per target and pocket.
    const size_t boardCount = board.size();
    const size_t pocketCount = pocketViews.size();
    std::vector<eng::Vec3> boardAt(boardCount);
    for (size_t j = 0; j < boardCount; ++j) boardAt[j] = board[j]->GetTransform().Position();
    std::vector<eng::Vec3> pocketAt(pocketCount);
    for (size_t p = 0; p < pocketCount; ++p) pocketAt[p] = pocketViews[p]->GetTransform().Position();

    struct Target {
        PuckView* puck;
        eng::Vec3 at;
        float radius;
        size_t boardIndex;  // the target itself is no blocker of its own shot
    };
    std::vector<Target> aims;
    aims.reserve(targets.size());
    for (PuckView* puck : targets) {
        // A target absent from the board list gets the list's size as its index, which matches no
        // piece in the blocker loop.
        size_t index = static_cast<size_t>(std::find(board.begin(), board.end(), puck) - board.begin());
        aims.push_back({puck, puck->GetTransform().Position(), puck->Radius(), index});
    }

    struct PocketPath {
        eng::Vec3 b;  // from the target to the pocket
        float bLength;
        eng::Vec3 direction;
    };
    std::vector<PocketPath> paths(aims.size() * pocketCount);
    // Each blocker's distance from the target's path to each pocket.
    std::vector<float> pocketDistances(aims.size() * pocketCount * boardCount);
    for (size_t t = 0; t < aims.size(); ++t) {
        for (size_t p = 0; p < pocketCount; ++p) {
            eng::Vec3 b = pocketAt[p] - aims[t].at;
            paths[t * pocketCount + p] = {b, b.Magnitude(), Normalized(b)};
            const Line path(aims[t].at, pocketAt[p]);
            // The table is flat, ordered by target, then pocket, then piece. With 4 pockets and 10
            // pieces, target 1 and pocket 2 start at (1 * 4 + 2) * 10 = 60; the reading side must
            // use the same formula.
            float* distances = &pocketDistances[(t * pocketCount + p) * boardCount];
            for (size_t j = 0; j < boardCount; ++j) distances[j] = path.DistanceOf(boardAt[j]);
        }
    }

    options.reserve(static_cast<size_t>(SliderSteps) * aims.size() * pocketCount);
    std::vector<float> fromStriker(boardCount);
    for (int i = 0; i < SliderSteps; ++i) {
        // Runs from 0 to 0.99 in steps of 0.01; the far end, 1, is not tried.
        float value = static_cast<float>(i) / static_cast<float>(SliderSteps);
        // The free spot depends on the slider value alone.
        eng::Vec3 sp = position.GetFreePosition(value);
        // Read back from the spot's x instead of reusing the requested value, so the option's
        // slider position belongs to the place the striker really gets.
        float sv = slider.GetValue(sp.x);
        for (size_t j = 0; j < boardCount; ++j) fromStriker[j] = eng::Vec3::Distance(boardAt[j], sp);

        for (size_t t = 0; t < aims.size(); ++t) {
            const Target& aim = aims[t];
            const eng::Vec3 q = aim.at;
            const eng::Vec3 a = q - sp;
            const float aLength = a.Magnitude();
            for (size_t p = 0; p < pocketCount; ++p) {
                const PocketPath& path = paths[t * pocketCount + p];
                const eng::Vec3 b = path.b;
                const float bLength = path.bLength;
                float angle = 0;
                // A target lying on the striker's spot or on the pocket has no usable direction;
                // the division is skipped and the angle stays 0.
                if (!(aLength * bLength < 1e-15f)) {
                    // Rounding can push the quotient slightly outside -1 to 1, where acos returns
                    // NaN, so it is clamped.
                    float cosine = std::clamp(Dot(a, b) / (aLength * bLength), -1.0f, 1.0f);
                    // Clearly past a right angle: no need to know by how much.
                    if (cosine < -0.001f) continue;
                    angle = std::acos(cosine) * RadToDeg;
                }
                if (angle >= 90) continue;
                // The contact distance shrinks as the cut widens: the full striker radius counts
                // at 0 degrees and nearly half of it just below 90. With a piece radius of 2 and a
                // striker radius of 3, a straight shot gives 5 and a 60 degree cut gives 2 + 2 =
                // 4.
                float commonRadius = aim.radius + (1.0f - angle / 180.0f) * strikerRadius;
                // The aiming point lies behind the target as seen from the pocket, at the contact
                // distance, so that the hit pushes the piece towards the pocket.
                eng::Vec3 finalPoint = q - path.direction * commonRadius;

                const Line strikerPath(finalPoint, sp);
                const float* distances = &pocketDistances[(t * pocketCount + p) * boardCount];
                float strikerToPuck = 0;
                float puckToPocket = 0;
                for (size_t j = 0; j < boardCount; ++j) {
                    if (j == aim.boardIndex) continue;
                    // Pieces farther from the striker than the target are left out of this sum;
                    // one at the same distance still counts.
                    if (!(fromStriker[j] > aLength)) {
                        float distance = strikerPath.DistanceOf(boardAt[j]);
                        if (distance < commonRadius) strikerToPuck += distance;
                    }
                    if (distances[j] < commonRadius) puckToPocket += distances[j];
                }

                // Force rises with distance along a cubic curve that flattens towards 1. With 3 to
                // the pocket and 2 to the target the reach is 4; at 30 degrees the rest is 5/9 and
                // the multiplier about 0.83. Within 10 degrees the reach is capped at 3, so nearly
                // straight shots stay at or below about 0.70.
                float reach = bLength / 1.5f + aLength;
                float cap = angle <= 10 ? 3.0f : 9.0f;
                float rest = 1.0f - std::min(reach, cap) / 9.0f;

                ShotOption& option = options.emplace_back();
                option.Direction = finalPoint - sp;
                option.sliderPosition = sv;
                option.strikerPosition = sp;
                option.finalPoint = finalPoint;
                option.strikerToPuckInteractions = strikerToPuck;
                option.puckToPocketInteractions = puckToPocket;
                option.angle = angle;
                option.puckToPocketDirection = b;
                option.strikerToPuckDirection = a;
                option.puck = aim.puck;
                option.pocket = pocketViews[p];
                option.forceMultiplier = 1.0f - rest * rest * rest;
            }
        }
    }
    return options;
}

// Aims from a random free spot straight at the centre of a random target, without looking at
// pockets or blockers. The pocket, angle and blocker fields keep their defaults.
std::optional<ShotOption> AiPredictionController::GetRandomShotOption() const {
    Log("[AI] Random shot option");
    std::vector<PuckView*> targets = GetPucksForShot();
    // With nothing left to aim at there is no shot, and the turn passes.
    if (targets.empty() || !_strikerController) return std::nullopt;
    ListExtension::Shuffle(targets);
    PuckView* puck = targets.front();
    float value = eng::Random::Current().Range(0.0f, 1.0f);
    eng::Vec3 sp = _strikerController->PositionModule().GetFreePosition(value);
    float sv = _strikerController->SliderModule().GetValue(sp.x);
    eng::Vec3 q = puck->GetTransform().Position();

    ShotOption option;
    option.Direction = q - sp;
    option.sliderPosition = sv;
    option.strikerPosition = sp;
    option.finalPoint = q;
    option.puck = puck;
    // Grows in proportion to the distance and is not limited here, unlike the searched shots'
    // multiplier: a distance of 0.6 gives 0.9.
    option.forceMultiplier = option.Direction.Magnitude() * 1.5f;
    return option;
}

// GenerateShot uses this for a log line after the shot has been picked, so changing it does not
// alter which shot is played.
float AiPredictionController::CalculateSuccess(const ShotOption& shot) {
    float blockers = shot.strikerToPuckInteractions + shot.puckToPocketInteractions;
    float radius = shot.puck ? shot.puck->Radius() : 0;
    // Blocker distances that add up to more than one piece radius rate the shot at 0 straight
    // away.
    if (radius < blockers) return 0;
    // A piece without a size (none) leaves nothing to divide by; its blocker share counts as none.
    float blockerShare = radius > 0 ? blockers / radius : 0;
    return std::max(0.0f, 1.0f - (blockerShare + (1.0f - shot.angle / 180.0f) + shot.Direction.Magnitude() / 120.0f));
}

float AiPredictionController::GetAnimationDuration() const {
    const AI& config = Config();
    return eng::Random::Current().Range(config.AnimationDurationMin, config.AnimationDurationMax);
}

// The order matters, because RunTurnAsync plays the moves as listed: the striker slides into place
// before it aims. Each move draws its own duration.
std::vector<StrikerMoveData> AiPredictionController::GetDataList(const std::optional<ShotOption>& shot) const {
    if (!shot) return {};
    std::vector<StrikerMoveData> moves;
    float sliderDuration = GetAnimationDuration();
    moves.push_back(StrikerMoveData::CreateSlider(shot->sliderPosition, sliderDuration));
    float directionDuration = GetAnimationDuration();
    moves.push_back(StrikerMoveData::CreateDirection(GetReleaseVector(*shot), directionDuration));
    return moves;
}

// Both the shown direction move and the real release use this vector, so the aim on display
// matches the shot. A direction too short to normalise gives a zero vector.
eng::Vec2 AiPredictionController::GetReleaseVector(const ShotOption& shot) const {
    if (!_strikerGameConfig) throw std::logic_error("the opponent needs the striker's game configuration");
    float magnitude = _strikerGameConfig->GetMagnitude(shot.forceMultiplier);
    eng::Vec3 unit = Normalized(shot.Direction);
    return {unit.x * magnitude, unit.y * magnitude};
}

// Releases the striker first, because the report to the communicator carries the recording that
// the release returns. If there is none, the turn is still reported as a move, without replaced
// frame data. No shot, a destroyed component or a missing striker ends it without a report.
void AiPredictionController::ApplyShotSynchronously(const std::optional<ShotOption>& shot) {
    if (!shot || _isDestroyed || !_strikerController) return;
    std::optional<PhysicsFramesData> recording =
        _strikerController->ReleaseStriker(shot->sliderPosition, GetReleaseVector(*shot), false);
    TurnData turnData(FinishTurnReason::Move);
    if (recording) turnData.physicsFramesData = std::move(*recording);
    if (_localCommunicator) _localCommunicator->InvokeOpponentShot(turnData);
}

// Builds a Line for a single query; loops that test many points against one path should keep the
// Line, as GetShotOptions does.
float AiPredictionController::CalculateDistance(eng::Vec3 point, eng::Vec3 a, eng::Vec3 b) {
    return Line(a, b).DistanceOf(point);
}

}  // namespace carrom
