#pragma once

namespace eng {

// Keys the game asks about. Back is one key for the phone's back button and Escape on a desktop.
enum class Key { Unknown, Back, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End, Count };

}  // namespace eng
