#include "invoicing/notes/form/NumeroAlbaran.h"

#include "tests/support/Teclado.h"

#include <QtGui/QClipboard>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace facturacion;
using testsupport::escribe;
using testsupport::pulsa;

namespace {

// The two boxes and a box after them on an active window, with what the entry asked of the form.
struct CajasNumero {
    CajasNumero()
    {
        auto* l = new QVBoxLayout(&ventana);
        for (QLineEdit* e : {numero, sub, siguiente})
            l->addWidget(e);
        numero->setObjectName(u"meAlbaran"_s);
        sub->setObjectName(u"meSubAlbaran"_s);
        siguiente->setObjectName(u"dbdeFecha"_s);
        EXPECT_TRUE(testsupport::activaVentana(ventana));
        numero->setFocus();
    }

    QStringList notas;
    QWidget ventana;
    QLineEdit* numero = new QLineEdit(&ventana);
    QLineEdit* sub = new QLineEdit(&ventana);
    QLineEdit* siguiente = new QLineEdit(&ventana);
    NumeroAlbaran entrada{{*numero, *sub, [this] { notas.append(u"cierra"_s); },
                           [this](const QString& n, const QString& s) { notas.append(u"muestra "_s + n + u'/' + s); },
                           [this](bool local) { notas.append(local ? u"nuevo local"_s : u"nuevo nacional"_s); },
                           [this](bool adelante) { navega(adelante); }}};

    // SeleccionaSiguiente over the three boxes.
    void navega(bool adelante)
    {
        const QList<QLineEdit*> orden{numero, sub, siguiente};
        const int i = int(orden.indexOf(qobject_cast<QLineEdit*>(QApplication::focusWidget())));
        orden.value(std::clamp(i + (adelante ? 1 : -1), 0, 2))->setFocus();
    }
};

} // namespace

TEST(NumeroAlbaran, SevenDigitsMoveOnAndEnterOnTheSubNumberShowsTheNote)
{
    CajasNumero c;
    escribe(u"00001a23"_s); // a letter is refused
    EXPECT_EQ(c.numero->text(), u"0000123"_s);
    EXPECT_EQ(QApplication::focusWidget(), c.sub) << "the seventh digit moves on";
    escribe(u"1"_s);
    pulsa(Qt::Key_Return);
    EXPECT_EQ(c.sub->text(), u"001"_s) << "padded on leaving";
    EXPECT_EQ(QApplication::focusWidget(), c.numero);
    EXPECT_EQ(c.notas, (QStringList{u"cierra"_s, u"cierra"_s, u"muestra 0000123/001"_s}));
}

TEST(NumeroAlbaran, LeavingPadsTheNumberAndClosesTheNoteOnlyWhenItChanged)
{
    CajasNumero c;
    escribe(u"123"_s);
    pulsa(Qt::Key_Down);
    EXPECT_EQ(c.numero->text(), u"0000123"_s);
    EXPECT_EQ(c.notas, QStringList{u"cierra"_s});
    pulsa(Qt::Key_Up);
    pulsa(Qt::Key_Down);
    EXPECT_EQ(c.notas, QStringList{u"cierra"_s}) << "unchanged: the note stays";
    c.numero->clear();
    c.numero->setFocus();
    pulsa(Qt::Key_Return);
    EXPECT_TRUE(c.numero->text().isEmpty()) << "an empty box stays empty";
}

// With an empty number, Enter on the sub-number starts a new note: "000" a local one, an empty
// sub-number becomes "001".
TEST(NumeroAlbaran, EnterWithoutNumberStartsANewNoteOfTheSubNumbersKind)
{
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"", "001", "nuevo nacional"}, {"000", "000", "nuevo local"}, {"2", "002", "nuevo nacional"}};
    for (const auto& [tecleado, sub, nota] : casos) {
        SCOPED_TRACE(tecleado);
        CajasNumero c;
        c.sub->setFocus();
        escribe(QString::fromLatin1(tecleado));
        pulsa(Qt::Key_Return);
        EXPECT_EQ(c.sub->text(), QString::fromLatin1(sub));
        EXPECT_EQ(c.notas.value(c.notas.size() - 1), QString::fromLatin1(nota));
    }
}

TEST(NumeroAlbaran, CtrlVPastesANumberAndCtrlCCopiesIt)
{
    CajasNumero c;
    QGuiApplication::clipboard()->setText(u"0000123\t001\n"_s);
    pulsa(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(c.numero->text(), u"0000123"_s);
    EXPECT_EQ(c.sub->text(), u"001"_s);
    QGuiApplication::clipboard()->setText(u"12345"_s);
    c.sub->setFocus();
    pulsa(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(c.numero->text().isEmpty());
    EXPECT_TRUE(c.sub->text().isEmpty());
    c.numero->setText(u"0000042"_s);
    c.sub->setText(u"003"_s);
    pulsa(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"0000042003"_s);
}
