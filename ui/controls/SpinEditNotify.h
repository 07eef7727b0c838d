#pragma once

class CSpinEditCtrl;

// Told when a spin edit's value has just been set; editor dialogs implement it to
// react to changes.
class ISpinEditNotify {
public:
    virtual ~ISpinEditNotify() = default;
    virtual void OnSpinEditChanged(CSpinEditCtrl* spinEdit) = 0;
};
