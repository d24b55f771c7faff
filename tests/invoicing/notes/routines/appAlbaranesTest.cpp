#include "invoicing/notes/routines/appAlbaranes.h"

#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "invoicing/notes/routines/VentanaAlbaranes.h"
#include "tests/support/DataModulesSupport.h"

#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using namespace facturacion;

namespace {

// A parameter that was never set reads as "(none)", so it can't be mistaken for one sent as a
// blank, which reads as " ".
QString parametroAlbaran(const MemTable& tabla, const QString& nombre)
{
    const std::optional<core::Variant> v = tabla.param(nombre);
    return v ? v->toString() : u"(none)"_s;
}

// A delivery-note form that notes what the routines asked of it.
struct AlbaranesVistos : VentanaAlbaranes {
    // Notes keep the order of the calls, so comparing the whole list also proves that nothing else
    // noted was called. The two overrides with empty bodies leave no trace here.
    QStringList notas;
    void setModoDatos(AlbaranMostrado::TModoDatos) override {}
    void CancelaAlbaran() override {}
    void MuestraNumeroAlbaran(const QString& n, const QString& s) override { notas.append(u"número "_s + n + u'/' + s); }
    void CierraAlbaran() override { notas.append(u"cierra"_s); }
    void MuestraAlbaranCargado() override { notas.append(u"muestra"_s); }
};

} // namespace

// An empty number fetches nothing: both tables open empty, the boxes are emptied, the form reset.
TEST(appAlbaranes, AnEmptyNumberEmptiesTheTablesAndResetsTheForm)
{
    DataModules d;
    TfcdmSincFactu s{d.client};
    // The load call receives only the form and the two strings, so it reaches the tables through
    // this global pointer. It must be cleared before the local module goes out of scope.
    fcdmSincFactu = &s;
    // Both tables start with one row, so finding them empty afterwards is the work of the call.
    DataModules::openLocal(s.tbAlbaranes, {{{u"V_ALBARAN"_s, u"0000001"_s}, {u"V_SUBALBARAN"_s, u"001"_s}}});
    DataModules::openLocal(s.tbAlbAvisos, {{{u"V_ALBARAN"_s, u"0000001"_s}, {u"V_SUBALBARAN"_s, u"001"_s}}});
    AlbaranesVistos ventana;
    MuestraAlbaran(ventana, QString(), QString());
    EXPECT_TRUE(s.tbAlbaranes.isActive() && s.tbAlbaranes.isEmpty());
    EXPECT_TRUE(s.tbAlbAvisos.isActive() && s.tbAlbAvisos.isEmpty());
    EXPECT_EQ(ventana.notas, (QStringList{u"número /"_s, u"cierra"_s}));
    EXPECT_EQ(parametroAlbaran(s.tbAlbaranes, u"V_ALBARAN"_s), u" "_s);
    fcdmSincFactu = nullptr;
}

TEST(appAlbaranes, AnEmptyKeyPartIsSentAsABlank)
{
    DataModules d;
    TfcdmSincFactu s{d.client};
    // Each part is replaced on its own: "0000123" with an empty sub-number sends "0000123" and "
    // ". A sub-number of "000" is a value and goes through unchanged.
    const std::tuple<const char*, const char*, const char*, const char*> casos[] = {
        {"0000123", "001", "0000123", "001"}, {"", "", " ", " "}, {"0000123", "", "0000123", " "}, {"", "000", " ", "000"}};
    for (const auto& [numero, sub, esperadoNumero, esperadoSub] : casos) {
        for (MemTable* t : {&s.tbAlbaranes, &s.tbAlbAvisos}) {
            AsignaParamAlbaran(QString::fromLatin1(numero), QString::fromLatin1(sub), *t);
            EXPECT_EQ(parametroAlbaran(*t, u"V_ALBARAN"_s), QString::fromLatin1(esperadoNumero)) << numero;
            EXPECT_EQ(parametroAlbaran(*t, u"V_SUBALBARAN"_s), QString::fromLatin1(esperadoSub)) << sub;
        }
    }
}

// Ten characters once tabs and line breaks are gone fill both boxes; any other length empties
// them; no text leaves them alone.
TEST(appAlbaranes, APastedNumberFillsBothBoxesOrEmptiesThem)
{
    QLineEdit numero, sub;
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"0000123001", "0000123", "001"}, {"0000123\t001\n", "0000123", "001"}, {"0000123001\r\n", "0000123", "001"},
        {"12345", "", ""},                {"000012300", "", ""},                {"00001230011", "", ""},
        {"\n", "", ""},
    };
    for (const auto& [pegado, esperadoNumero, esperadoSub] : casos) {
        SCOPED_TRACE(pegado);
        // Filled boxes tell emptied from untouched. "0000123\t001\n" shrinks to ten characters and
        // splits seven and three, while "\n" shrinks to none and empties both.
        numero.setText(u"9999999"_s);
        sub.setText(u"999"_s);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(pegado));
        PegaAlbaranPortapapeles(numero, sub);
        EXPECT_EQ(numero.text(), QString::fromLatin1(esperadoNumero));
        EXPECT_EQ(sub.text(), QString::fromLatin1(esperadoSub));
    }
    QGuiApplication::clipboard()->clear();
    numero.setText(u"0000001"_s);
    PegaAlbaranPortapapeles(numero, sub);
    EXPECT_EQ(numero.text(), u"0000001"_s) << "no text, nothing happens";
}

TEST(appAlbaranes, ACopiedNumberIsTheNumberFollowedByTheSubNumber)
{
    QLineEdit numero, sub;
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"0000123", "001", "0000123001"}, {"0000123", "", "0000123"}, {"", "", ""}};
    for (const auto& [n, s, esperado] : casos) {
        numero.setText(QString::fromLatin1(n));
        sub.setText(QString::fromLatin1(s));
        CopiaAlbaranPortapapeles(numero, sub);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(esperado));
    }
    // The last case above copied an empty text, so a full number is put back before pasting.
    QGuiApplication::clipboard()->setText(u"0000123001"_s);
    numero.clear();
    sub.clear();
    PegaAlbaranPortapapeles(numero, sub);
    EXPECT_EQ(numero.text() + sub.text(), u"0000123001"_s) << "a copied number pastes back";
}
