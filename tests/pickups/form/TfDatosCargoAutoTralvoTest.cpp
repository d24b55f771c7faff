/*
 * Checks the dialog that asks for a cargo's shipments, packages and weight: its labels and
 * starting zeros, what its count boxes accept, and the values read back through datos.
 */
#include "pickups/form/TfDatosCargoAutoTralvo.h"

#include "platform/widgets/CurrencyEdit.h"

#include <QtTest/QTest>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

TEST(TfDatosCargoAutoTralvo, TheCountsTakeDigitsOnlyAndTheOkResultReadsTheThreeValuesBack)
{
    std::unique_ptr<TfDatosCargoAutoTralvo> w(TfFormBase::Nuevo<TfDatosCargoAutoTralvo>());
    EXPECT_EQ(w->windowTitle(), u"Datos del cargo"_s);
    EXPECT_EQ(w->findChild<QLabel*>(u"lbDatosNecesarios"_s)->text(), u"Datos necesarios para el estado de finalizado."_s);
    QStringList etiquetas;
    // Labels are found through the buddy that ties each to its input, so a text attached to the
    // wrong field would fail here.
    for (QWidget* campo : std::initializer_list<QWidget*>{w->meNumEnvios, w->meBul, w->cePeso})
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->buddy() == campo)
                etiquetas.append(l->text());
    EXPECT_EQ(etiquetas, (QStringList{u"Num. de envíos"_s, u"Num. de bultos"_s, u"Peso"_s}));
    EXPECT_EQ(w->meNumEnvios->text(), u"0"_s);
    EXPECT_EQ(w->meBul->text(), u"0"_s);

    // The weight is the middle value of the three. It is not touched afterwards and must come back
    // as 7.5.
    w->setDatos({3, 7.5, 4});
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->meNumEnvios->clear();
    // Of the four keys typed, only 1 and 2 remain, giving 12, which replaces the count set above.
    QTest::keyClicks(w->meNumEnvios, u"1a2,"_s);
    EXPECT_EQ(w->meNumEnvios->text(), u"12"_s) << "letters and signs are refused";
    w->meBul->clear();
    const TfDatosCargoAutoTralvo::Datos datos = w->datos();
    EXPECT_EQ(datos.envios, 12);
    EXPECT_EQ(datos.bultos, 0) << "an empty count reads 0";
    EXPECT_DOUBLE_EQ(datos.peso, 7.5);
    QTest::mouseClick(w->bAcepta, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}
