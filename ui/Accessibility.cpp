/*
 * Gives Qt accessibility objects for chosen widgets. Qt calls the installed factory with a class
 * name and an object; the factory returns a wrapper with a suitable role, or null to leave the
 * object to the other factories. The wrappers keep no copies of text or values but read the widget
 * at each request, and they turn actions and new values into calls on it. Whatever they do not
 * answer themselves falls back to QAccessibleWidget.
 */
#include "Accessibility.h"

#include "CaptionText.h"
#include "Main.h"
#include "OpenUrl.h"
#include "UpDown.h"
#include "UrlLabel.h"

#include <QAbstractItemView>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

namespace korvanta {

namespace {

class TAccessibleComboBox final : public QAccessibleWidget {
public:
  explicit TAccessibleComboBox(QComboBox* combo)
      : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  // Only the value is the current text; the name comes from the base class, so that it does not
  // change with the selection.
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Value ? Combo()->currentText() : QAccessibleWidget::text(t);
  }

  // The drop-down list and, where the box is editable, the line it is typed into.
  int childCount() const override { return Combo()->isEditable() ? 2 : 1; }
  // The numbering must agree with childCount and indexOfChild. In an editable box the list is 0
  // and the line edit 1; in any other, index 1 yields null and the count is 1.
  QAccessibleInterface* child(int index) const override {
    if (index == 0)
      return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && Combo()->isEditable())
      return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child->object() == Combo()->view())
      return 0;
    if (Combo()->isEditable() && child->object() == Combo()->lineEdit())
      return 1;
    return -1;
  }

  // Added to the base class's actions, which doAction passes on to it.
  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
  }
  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction())
      return QAccessibleWidget::doAction(action);
    // Both actions toggle the list, so a second press closes what the first opened.
    if (Combo()->view()->isVisible())
      Combo()->hidePopup();
    else
      Combo()->showPopup();
  }

private:
  // The cast holds because the factory makes this wrapper only for the class name QComboBox.
  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

class TAccessibleUpDown final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
  explicit TAccessibleUpDown(TUpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

  // Qt finds the value interface only through this call. The cast matters because the result is a
  // void pointer: the second base lies at another address within the object than the first, and
  // the caller takes the pointer as it is.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface)
      return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return QString::number(UpDown()->Position());
    // A name set on the up-down itself wins, then the name of the box it belongs to. Without a
    // box, or where the box has no accessible interface, the base class answers.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && UpDown()->Associate())
      if (QAccessibleInterface* box = QAccessible::queryAccessibleInterface(UpDown()->Associate()))
        return box->text(QAccessible::Name);
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return UpDown()->Position(); }
  // As a click on an arrow would: the box is told first and shows the new position.
  void setCurrentValue(const QVariant& value) override { UpDown()->SetPosition(value.toInt()); }
  // The limits and the step are read from the control at each request, so a changed range needs no
  // update here.
  QVariant maximumValue() const override { return UpDown()->Max(); }
  QVariant minimumValue() const override { return UpDown()->Min(); }
  QVariant minimumStepSize() const override { return UpDown()->Increment(); }

private:
  TUpDown* UpDown() const { return static_cast<TUpDown*>(widget()); }
};

class TAccessibleUrlLabel final : public QAccessibleWidget {
public:
  explicit TAccessibleUrlLabel(TUrlLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

  QString text(QAccessible::Text t) const override {
    // Name and description set explicitly on the widget take precedence over the caption and the
    // address.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return QString::fromStdString(CaptionAsDrawn(Label()->text().toStdString()));
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
      return Label()->URL();
    return QAccessibleWidget::text(t);
  }

  // Replaces the base class's list instead of adding to it, so pressing is the one action on
  // offer; doAction ignores other names.
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction())
      OpenUrl(Label()->URL());
  }

private:
  TUrlLabel* Label() const { return static_cast<TUrlLabel*>(widget()); }
};

// Qt asks for the object's own class first and then for its base classes, so className may name a
// base and subclasses are served too. The frame test compares the object's own meta-object
// instead, since QLabel and other widgets derive from QFrame and would become groupings. The
// static_casts rely on the class name matched just before them.
QAccessibleInterface* AccessibleInterface(const QString& className, QObject* object) {
  // A plain widget as a window would be a "filler" to AT-SPI; the main window is a frame.
  if (className == QLatin1String(TFmMain::staticMetaObject.className()))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  // Qt takes a frame for a border, which AT-SPI calls a frame like a top-level window; the Info
  // dialog's panel only groups its labels.
  if (object->metaObject() == &QFrame::staticMetaObject &&
      !static_cast<QWidget*>(object)->isWindow())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
  if (className == QLatin1String("QComboBox"))
    return new TAccessibleComboBox(static_cast<QComboBox*>(object));
  if (className == QLatin1String(TUpDown::staticMetaObject.className()))
    return new TAccessibleUpDown(static_cast<TUpDown*>(object));
  if (className == QLatin1String(TUrlLabel::staticMetaObject.className()))
    return new TAccessibleUrlLabel(static_cast<TUrlLabel*>(object));
  // Null makes Qt go on to the other factories and then to the next base class.
  return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(&AccessibleInterface); }

} // namespace korvanta
