#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "match/rules/PuckType.h"
#include "match/table/ArrangementConfig.h"
#include "match/table/ArrangementJson.h"
#include "match/table/PuckPhysicsTemplate.h"
#include "match/table/PuckView.h"

namespace carrom {

// The pictures of the pieces; any of them may be missing (a headless run has none).
struct PieceArt {
    std::function<std::shared_ptr<eng::Sprite>(PuckType)> faceSprite;
    std::shared_ptr<eng::Sprite> shadowSprite;
    std::shared_ptr<eng::Sprite> rimSprite;
    std::shared_ptr<eng::Sprite> shadeSprite;
};

// Lays out piece views as the editor would have: the view object with its shadow, face, rim (drawn
// for layered skins) and the shade shown while it falls, and the body template of its kind.
class PieceBuilder {
public:
    static constexpr eng::Vec2 ShadowOffset{0.04f, -0.05f};

    PieceBuilder(std::shared_ptr<const PuckPhysicsTemplate> pieceBody,
                 std::shared_ptr<const PuckPhysicsTemplate> strikerBody, PieceArt art = {})
        : _pieceBody(std::move(pieceBody)), _strikerBody(std::move(strikerBody)), _art(std::move(art)) {}

    // A view of type T (a PuckView or one derived from it) under `parent` at `localPosition`.
    template <class T = PuckView>
    T& BuildView(eng::SceneObject* parent, std::string name, PuckType type, eng::Vec2 localPosition) const {
        auto& object = eng::SceneObject::Create(std::move(name), parent);
        object.GetTransform().SetLocalPosition({localPosition.x, localPosition.y, 0});
        const auto& body = type == PuckType::Striker ? _strikerBody : _pieceBody;
        float diameter = body ? body->Radius() * 2 : 0.54f;

        auto& shadow = Layer(object, "Shadow", _art.shadowSprite, diameter, 0);
        shadow.GetTransform().SetLocalPosition({ShadowOffset.x, ShadowOffset.y, 0});
        shadow.SetColor({0, 0, 0, 0.35f});
        auto& face = Layer(object, "Face", _art.faceSprite ? _art.faceSprite(type) : nullptr, diameter, 1);
        auto& rim = Layer(object, "Rim", _art.rimSprite, diameter, 2);
        auto& shade = Layer(object, "Shade", _art.shadeSprite, diameter, 3);
        shade.SetColor({0, 0, 0, 0});
        shade.GetObject().SetActive(false);

        auto& view = object.AddComponent<T>();
        view.SetType(type);
        view.SetPuckPhysicsTemplate(body);
        view.SetMainSprites({&face});
        view.SetAllSprites({&shadow, &face, &rim});
        view.SetShadowLayer(&shadow);
        view.SetShadeLayer(&shade);
        view.SetDefaultLayerObjects({&rim.GetObject()});
        return view;
    }

    PuckView& BuildPiece(eng::SceneObject* parent, const ArrangementConfig::Piece& piece) const {
        return BuildView(parent, piece.name, piece.type, {piece.x, piece.y});
    }

    // The template of an arrangement: a root named after it, carrying its ArrangementJson, with one
    // child per piece.
    eng::Template MakeArrangementTemplate(ArrangementConfig config) const {
        PieceBuilder builder = *this;
        return eng::Template(config.id, [builder, config](eng::SceneObject* parent) -> eng::SceneObject& {
            auto& root = eng::SceneObject::Create(config.id, parent);
            root.AddComponent<ArrangementJson>();
            for (const auto& piece : config.pucks) builder.BuildPiece(&root, piece);
            return root;
        });
    }

private:
    static eng::SpriteRenderer& Layer(eng::SceneObject& parent, std::string name, std::shared_ptr<eng::Sprite> sprite,
                                      float size, int order) {
        auto& object = eng::SceneObject::Create(std::move(name), &parent);
        auto& renderer = object.AddComponent<eng::SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        renderer.SetSize({size, size});
        renderer.SetSortingOrder(order);
        return renderer;
    }

    std::shared_ptr<const PuckPhysicsTemplate> _pieceBody;
    std::shared_ptr<const PuckPhysicsTemplate> _strikerBody;
    PieceArt _art;
};

}  // namespace carrom
