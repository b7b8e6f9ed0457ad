#pragma once
// The widgets of one class-choice or buff-choice button and what it offers.

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace polytank {

struct BaseUpgrade;
struct BuffInfo;

struct UpgradeButton {
    engine::Button* btn = nullptr;
    engine::RectTransform* btnRect = nullptr;
    engine::Image* btnImg = nullptr;
    engine::Text* btnText = nullptr;
    engine::Text* btnRole = nullptr; // the class's role under its title (second child), if the card has one
    BaseUpgrade* baseUpgrade = nullptr; // the offered class
};

struct BuffButton {
    engine::Button* btn = nullptr;
    engine::RectTransform* btnRect = nullptr;
    engine::Image* btnImg = nullptr;
    engine::Text* btnText = nullptr;
    const BuffInfo* baseBuff = nullptr; // the offered buff
};

} // namespace polytank
