#include "session/DialogButtons.h"

#include "framework/base/gorbStrs.h"
#include "framework/forms/TfFormBase.h"
#include "session/DialogosStrs.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

QList<QPushButton*> addDialogButtons(QBoxLayout& row, QWidget* parent, const QList<std::pair<QString, QString>>& buttons)
{
    QList<QPushButton*> out;
    row.addStretch(1);
    for (const auto& [name, caption] : buttons) {
        auto* button = new QPushButton(caption, parent);
        button->setObjectName(name);
        button->setDefault(out.isEmpty());
        row.addWidget(button);
        out.append(button);
    }
    return out;
}

void setDialogKeyHelp(TfFormBase& form, const QList<QWidget*>& fields, QPushButton* ok, QPushButton* cancel)
{
    for (QWidget* field : fields)
        form.setAyudaTeclado(field, rsgTeclasEdBase.text());
    form.setAyudaTeclado(ok, rsTeclasAceptar.text());
    form.setAyudaTeclado(cancel, rsTeclasCancelar.text());
}
