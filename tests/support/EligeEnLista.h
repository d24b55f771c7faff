#pragma once

#include "framework/forms/TfManBase.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// What a lookup list showed when it was shown modally.
struct ListaMostrada {
    QString titulo;
    QStringList codigos;
    // The captions of its grid's columns, in order, and the bar's commands it showed.
    QStringList columnas;
    QStringList botones;
};

// Once the next modal window is a list form: notes its title and the codes of its rows in their
// order, and chooses the row of the code by Enter on the grid, as the user does; without that row
// the list is cancelled.
inline std::shared_ptr<ListaMostrada> eligeEnLista(const QString& codigo)
{
    auto mostrada = std::make_shared<ListaMostrada>();
    QTimer::singleShot(0, [mostrada, codigo] {
        auto* form = qobject_cast<TfManBase*>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        const auto cierra = qScopeGuard([form] {
            if (form->isVisible())
                form->reject();
        });
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        mostrada->titulo = form->windowTitle();
        widgets::GridTableView* vista = form->grdManBaseDatosVista();
        for (const widgets::GridColumn* c : vista->columns())
            mostrada->columnas.append(c->caption());
        for (const QAction* a : form->barmngManBase()->commandActions())
            if (a->isVisible())
                mostrada->botones.append(a->objectName());
        for (int fila = 0; fila < vista->rowCount(); ++fila)
            mostrada->codigos.append(vista->cellText(fila, vista->columnByField(QStringLiteral("V_COD"))));
        const int fila = int(mostrada->codigos.indexOf(codigo));
        ASSERT_GE(fila, 0) << codigo.toStdString();
        vista->setFocusedRow(fila);
        vista->site()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    return mostrada;
}

} // namespace testsupport
