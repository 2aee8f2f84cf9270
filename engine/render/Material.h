#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Vec4.h"

namespace eng {

// Named drawing properties shared by the images and sprites that use the same material. The renderer
// understands four: "_GreyScaleRatio" (0 colour .. 1 grey), "_BotColor" and "_TopColor" (a two-colour
// gradient map over the texture's luminance, applied when both are set) and "_UVOffset" (x, y: a
// texture offset in texture units that wraps). Components that change these for one object only work
// on a Clone, so objects sharing the asset stay as they were.
class Material {
public:
    static constexpr std::string_view GreyScaleRatioName = "_GreyScaleRatio";
    static constexpr std::string_view BotColorName = "_BotColor";
    static constexpr std::string_view TopColorName = "_TopColor";
    static constexpr std::string_view UvOffsetName = "_UVOffset";

    // A stable id for a property name (the same name always gives the same id): FNV-1a of the name.
    static constexpr int PropertyToId(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= uint8_t(c);
            hash *= 16777619u;
        }
        return int(hash & 0x7fffffff);
    }

    static std::shared_ptr<Material> Create(std::string name = "Default");
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool HasProperty(int id) const;
    void SetFloat(int id, float value);
    float GetFloat(int id) const;
    void SetColor(int id, Color value);
    Color GetColor(int id) const;
    void SetVector(int id, Vec4 value);
    Vec4 GetVector(int id) const;

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
    void SetColor(std::string_view name, Color value) { SetColor(PropertyToId(name), value); }
    Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
    void SetVector(std::string_view name, Vec4 value) { SetVector(PropertyToId(name), value); }
    Vec4 GetVector(std::string_view name) const { return GetVector(PropertyToId(name)); }

    // What the renderer reads.
    float GreyScaleRatio() const;
    bool HasGradientMap() const;
    Color GradientBottom() const;
    Color GradientTop() const;
    Vec2 UvOffset() const;

private:
    struct Property {
        int id;
        Vec4 value;
    };
    const Property* Find(int id) const;
    Property& FindOrAdd(int id);

    std::string _name;
    std::vector<Property> _properties;
};

}  // namespace eng
