#include <QGroupBox>

#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtconvert.h"

namespace kv::qt {

namespace {

class GroupBinding final : public ControlBinding {
 public:
  GroupBinding(QtWindowView& view, GroupBox& g, QWidget* content)
      : ControlBinding(view, g, new QGroupBox(content)), group_(g) {
    // A group box only frames what it encloses; clicks go to what lies under it.
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget_->setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void refreshOwn(Prop what) override {
    if (what == Prop::All || what == Prop::Caption)
      static_cast<QGroupBox*>(widget_.data())->setTitle(withoutMnemonics(group_.caption()));
  }

 private:
  GroupBox& group_;
};

}  // namespace

std::unique_ptr<ControlBinding> bindGroupBox(QtWindowView& view, GroupBox& g, QWidget* content) {
  return std::make_unique<GroupBinding>(view, g, content);
}

}  // namespace kv::qt
