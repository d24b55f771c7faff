#pragma once

#include "data/TfClientDataModule.h"
#include "data/TfcdmReports.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/CheckList.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// The report module of a print window's test: the client's own reports (V_AP "CLIENT") as
// fcdmReports; the report engine emptied and fcdmReports put back afterwards.
struct InformesDelCliente {
    explicit InformesDelCliente(TfClientDataModule& client) : informes(client)
    {
        for (dataset::MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
            t->setParam(QStringLiteral("V_AP"), QStringLiteral("CLIENT"));
        fcdmReports = &informes;
    }
    ~InformesDelCliente()
    {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    }
    InformesDelCliente(const InformesDelCliente&) = delete;
    InformesDelCliente& operator=(const InformesDelCliente&) = delete;

    TfcdmReports informes;
};

// The window made through its create step, shown and exposed.
template <class Form>
std::unique_ptr<Form> muestraVentana()
{
    std::unique_ptr<Form> form(TfFormBase::Nuevo<Form>());
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
}

// The list's box unticked and only the codes given ticked.
inline void soloCodigos(const ListaConTodos& lista, const QStringList& codigos)
{
    lista.todos->setChecked(false);
    for (int i = 0; i < lista.lista->itemCount(); ++i)
        lista.lista->setItemChecked(i, codigos.contains(lista.lista->itemCode(i)));
}

} // namespace testsupport
