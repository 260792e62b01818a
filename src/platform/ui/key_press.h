// A key that stands for a button (U for undo): it clicks the button only when a tap on the
// button's centre would, so a covering panel, a fade or a switched-off button stops the key too.
#pragma once

namespace platform {

class Button;
class Ui;

bool clickLikeATap(const Ui& ui, Button& button);

}  // namespace platform
