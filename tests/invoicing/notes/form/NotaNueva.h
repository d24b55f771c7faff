#pragma once

#include "framework/forms/TfFormBase.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/TfAlbaranes.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>

// A new note over the bridge line of 0000042/subalbaran for customer 00001, its window shown and
// active over the main window as "Nuevo albarán" leaves it.
inline QPointer<TfAlbaranes> AbreNotaNueva(dataset::MemTable& linea, const QString& subalbaran,
                                                        QWidget& principal, bool& activo)
{
    using facturacion::AlbaranMostrado;
    linea.append();
    linea.setValue(QStringLiteral("V_ALBARAN"), QStringLiteral("0000042"));
    linea.setValue(QStringLiteral("V_SUBALBARAN"), subalbaran);
    linea.setValue(QStringLiteral("V_COD_CLI"), QStringLiteral("00001"));
    principal.show();
    QPointer<TfAlbaranes> form = TfFormBase::Nuevo<TfAlbaranes>();
    form->setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
    form->show();
    form->Albaran().setPuedeEditar(true);
    form->Albaran().setModoDatos(AlbaranMostrado::TModoDatos::modInsercion);
    form->Comandos().pulsa(QStringLiteral("tbtnNuevo"));
    form->activateWindow();
    activo = QTest::qWaitForWindowActive(form);
    return form;
}
