/*
 * Keeps a material's drawing properties as a short list of id and four-float pairs, searched from
 * the front. Writes go through FindOrAdd, so an id is stored at most once; reads go through Find
 * and fall back to zero or a clear colour for an id never set. The readers at the end use ids
 * hashed at compile time, so no name is hashed while drawing.
 */
#include "engine/render/Material.h"

namespace eng {
namespace {

constexpr int greyId = Material::PropertyToId(Material::GreyScaleRatioName);
constexpr int botId = Material::PropertyToId(Material::BotColorName);
constexpr int topId = Material::PropertyToId(Material::TopColorName);
constexpr int uvId = Material::PropertyToId(Material::UvOffsetName);

}  // namespace

std::shared_ptr<Material> Material::Create(std::string name) {
    auto m = std::make_shared<Material>();
    m->_name = std::move(name);
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    return std::make_shared<Material>(*this);
}

const Material::Property* Material::Find(int id) const {
    for (auto& p : _properties)
        if (p.id == id) return &p;
    return nullptr;
}

// The reference points into the vector, so it holds only until the next property is added.
Material::Property& Material::FindOrAdd(int id) {
    for (auto& p : _properties)
        if (p.id == id) return p;
    return _properties.emplace_back(Property{id, {}});
}

bool Material::HasProperty(int id) const {
    return Find(id) != nullptr;
}
// Zeroes y, z and w too, so a colour stored under the same id is lost.
void Material::SetFloat(int id, float value) {
    FindOrAdd(id).value = {value, 0, 0, 0};
}
float Material::GetFloat(int id) const {
    auto* p = Find(id);
    return p ? p->value.x : 0.0f;
}
void Material::SetColor(int id, Color c) {
    FindOrAdd(id).value = {c.r, c.g, c.b, c.a};
}
Color Material::GetColor(int id) const {
    auto* p = Find(id);
    return p ? Color{p->value.x, p->value.y, p->value.z, p->value.w} : Color::Clear();
}
void Material::SetVector(int id, Vec4 value) {
    FindOrAdd(id).value = value;
}
Vec4 Material::GetVector(int id) const {
    auto* p = Find(id);
    return p ? p->value : Vec4{};
}

float Material::GreyScaleRatio() const {
    return Clamp01(GetFloat(greyId));
}
// Presence decides, not value: two clear colours still count as a map.
bool Material::HasGradientMap() const {
    return HasProperty(botId) && HasProperty(topId);
}
Color Material::GradientBottom() const {
    return GetColor(botId);
}
Color Material::GradientTop() const {
    return GetColor(topId);
}
Vec2 Material::UvOffset() const {
    Vec4 v = GetVector(uvId);
    return {v.x, v.y};
}

}  // namespace eng
