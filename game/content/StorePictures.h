#pragma once

namespace game {

// The store's own pictures, painted by code so the game ships no art files: "Coin",
// "CashBill", "Gear", "UpArrow", the faces "EmojiHappy", "EmojiAngry" and "EmojiCash", and the
// product icons "ComicBook" and "Figurine", which take their colour from the name
// ("ComicBook:#d32f2f"). "Gear" and "UpArrow" are white, to be tinted by the widget.
class StorePictures {
public:
    // Registers every picture with engine::PictureLibrary.
    static void Register();
};

}  // namespace game
