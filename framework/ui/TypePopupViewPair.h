#pragma once
#include <string>
#include <utility>

namespace carrom {

// One entry of a popup controller's list: the short class name of a popup and its template's key.
// `T` only marks the kind of view.
template <class T>
class TypePopupViewPair {
public:
    TypePopupViewPair() = default;
    TypePopupViewPair(std::string typePopupViewName_, std::string keyDownloadPopupView_)
        : typePopupViewName(std::move(typePopupViewName_)), keyDownloadPopupView(std::move(keyDownloadPopupView_)) {}

    const std::string& TypePopupViewName() const { return typePopupViewName; }
    const std::string& KeyDownloadPopupView() const { return keyDownloadPopupView; }

    template <class V>
    void Fields(V& v) {
        v("typePopupViewName", typePopupViewName);
        v("keyDownloadPopupView", keyDownloadPopupView);
    }

private:
    std::string typePopupViewName;
    std::string keyDownloadPopupView;
};

}  // namespace carrom
