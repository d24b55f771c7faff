#pragma once

#include "platform/widgets/Editor.h"

#include <QtWidgets/QListWidget>

namespace widgets {

// A plain list box; it takes the focused editors' colour like the editors do.
class ListBox : public QListWidget, public Editor {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit ListBox(QWidget* parent = nullptr) : QListWidget(parent) {}

    QWidget* focusTarget() override { return this; }

protected:
    void reloadFromField() override {}
};

} // namespace widgets
