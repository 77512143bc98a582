// The About window: the program's logo, name, version and maker. Modal,
// without buttons; it closes from its title bar or with Esc.
#pragma once

#include "window_kit/dialog_win.h"

namespace dlm::win {

class AboutWindow : public Dialog {
 protected:
  const wchar_t* Caption() const override { return L"About Dealminder"; }
  DWORD Style() const override { return kFixedDialogStyle | WS_SYSMENU; }
  SIZE OuterTwips() const override { return {6700, 4900}; }
  void OnInit() override;
  void OnDrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  // A bold "MS Sans Serif" of `points`, or smaller until label `id`'s text fits.
  UniqueFont FittingFont(int id, double points);

  UniqueFont titleFont_;
  UniqueFont companyFont_;
  UniqueFont sloganFont_;
  UniqueFont specialFont_;
};

}  // namespace dlm::win
