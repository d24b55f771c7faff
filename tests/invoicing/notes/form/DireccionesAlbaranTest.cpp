// The delivery note's address boxes on the form's pages over local tables: the drop-downs each box
// opens as it is typed, under the note's switches, their geometry, the keys in them, the branch
// hint and F4's side, and the grids handed back to the main window when the form closes.
#include "invoicing/notes/form/DireccionesAlbaran.h"

#include "data/ManejaTeclado.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/BusquedasDireccion.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesFormulario.h"
#include "framework/forms/appDirecciones.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/PaginaAlbaran.h"
#include "invoicing/notes/form/PaginasDatosAlbaran.h"
#include "invoicing/notes/form/TfAlbaranes.h"
#include "masterdata/RegistraMaestros.h"
#include "masterdata/TfGrabaCliDirHab.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/Teclado.h"
#include "tests/invoicing/notes/form/NotaNueva.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using facturacion::AlbaranMostrado;

namespace {

bool muestra(const RejillaBusqueda& b)
{
    return b.rejilla && b.rejilla->isVisible();
}

// Rows of "FIELD=value" cells split by tabs, into the table opened locally.
void siembraNota(MemTable& tabla, const QStringList& filas)
{
    tabla.close();
    tabla.setReadOnly(false);
    QList<dataset::FieldValues> valores;
    for (const QString& fila : filas) {
        dataset::FieldValues v;
        for (const QString& celda : fila.split(u'\t')) {
            const qsizetype igual = celda.indexOf(u'=');
            v.append({celda.left(igual), core::Variant(celda.mid(igual + 1))});
        }
        valores.append(v);
    }
    DataModules::openLocal(tabla, valores);
    tabla.first();
}

// A new note of customer 00001 on the bridge line 0000042/001, in the form shown over local
// lookups: two towns and two streets of a prefix each, a street whose postcode no town has, two
// branches with their phones and the customer's habitual addresses. The customer may send abroad
// and the login branch channels by address, unless told otherwise.
struct NotaConDirecciones {
    explicit NotaConDirecciones(bool permiteEnvInt = true, bool canaliza = true)
    {
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodCliente = u"00001"_s;
        SesionActiva.TipoLogin = LoginKind::Customer;
        SesionActiva.PermiteEnvioInt = permiteEnvInt;
        SesionActiva.AgenciaCanaliza = canaliza;
        SesionActiva.TamMinBusqAsist = 4;
        SesionActiva.TamMinCodPostal = 5;
        acceso = core::registerOne(AccesoMenuPrincipal{[](const QString&) { return nullptr; }, [](const QString&) { return QString(); },
                                                       [this]() -> QWidget* { return &principal; }});
        fcdmSincFactu = &sincFactu;
        for (MemTable* t : sincFactu.tables())
            t->setFetchEnabled(false);
        TfcdmConsultas& c = dm.consultas;
        siembraNota(c.tbConsPobla, {u"I_COD=1\tV_POB=Valdemora\tV_COD_PRO=28\tV_CP=28001\tV_COD_AGE=000001\tV_COD_RUTA=R01\tB_RUTA_PREF=1"_s,
                                    u"I_COD=2\tV_POB=Valverde\tV_COD_PRO=45\tV_CP=28002\tV_COD_AGE=000002\tV_COD_RUTA=R02\tB_RUTA_PREF=1"_s,
                                    // One short postcode on two routes, the preferred one second.
                                    u"I_COD=4\tV_POB=Peñalba de Abajo\tV_COD_PRO=40\tV_CP=2850\tV_COD_AGE=000002\tV_COD_RUTA=R04\tB_RUTA_PREF=0"_s,
                                    u"I_COD=3\tV_POB=Peñalba\tV_COD_PRO=40\tV_CP=2850\tV_COD_AGE=000001\tV_COD_RUTA=R03\tB_RUTA_PREF=1"_s});
        siembraNota(c.tbConsCalles, {u"I_COD_POB=1\tV_TIPO_VIA=CL\tV_NOM_VIA=Mayor\tV_CP=28001\tV_COD_AGE=000001\tV_COD_RUTA=R01\tB_RUTA_PREF=1"_s,
                                     u"I_COD_POB=1\tV_TIPO_VIA=CL\tV_NOM_VIA=Mayorazgo\tV_CP=28001\tV_COD_AGE=000001\tV_COD_RUTA=R01\tB_RUTA_PREF=1"_s,
                                     u"I_COD_POB=1\tV_TIPO_VIA=AV\tV_NOM_VIA=del Parque\tV_CP=28100\tV_COD_AGE=000002\tV_COD_RUTA=R02\tB_RUTA_PREF=1"_s,
                                     // A short postcode that no town has.
                                     u"I_COD_POB=3\tV_TIPO_VIA=PZ\tV_NOM_VIA=de la Fuente\tV_CP=2860\tV_COD_AGE=000002\tV_COD_RUTA=R03\tB_RUTA_PREF=1"_s});
        siembraNota(sincFactu.tbConsRutas, {u"V_COD=R01\tV_NOM=Ruta centro"_s, u"V_COD=R03\tV_NOM=Ruta de la sierra"_s,
                                            u"V_COD=R04\tV_NOM=Ruta del valle"_s});
        siembraNota(c.tbConsAgencias, {u"V_COD=000001\tV_NOM=Agencia de demostración\tV_TLF=910000001\tV_FAX=910000002"_s,
                                       u"V_COD=000002\tV_NOM=Agencia Norte\tV_TLF=920000001\tV_FAX=920000002"_s});
        siembraNota(c.tbConsPaises, {u"V_COD=PT\tV_NOM=Portugal\tV_COD_AGE_DIST=000002"_s});
        siembraNota(dm.mantenimientos.tbCliDirHab,
                    {u"V_COD_AGE=000001\tV_COD_CLI=00001\tV_COD=FERRUIZ\tV_NOM=Ferretería Hermanos Ruiz\tV_DIR=Mayor\tV_NUM=3\t"
                     u"V_POB=Valdemora\tV_CP=28001\tV_TLF=910002027"_s,
                     u"V_COD_AGE=000001\tV_COD_CLI=00001\tV_COD=FERNORTE\tV_NOM=Ferretería Norte\tV_DIR=Real\tV_POB=Valverde\t"
                     u"V_CP=28002"_s,
                     u"V_COD_AGE=000001\tV_COD_CLI=00001\tV_COD=LIBCENTRO\tV_NOM=Librería Centro\tV_TIPO_VIA=PZ\tV_DIR=Nueva\t"
                     u"V_NUM=2\tV_POB=Valdemora\tV_CP=28001"_s});
        MemTable& linea = sincFactu.tbServPuente;
        AbreTablaVacia(linea);
        form = AbreNotaNueva(linea, u"001"_s, principal, activo);
    }
    ~NotaConDirecciones()
    {
        delete form.data();
        fcdmSincFactu = nullptr;
    }
    MemTable& nota() const { return sincFactu.tbAlbaranes; }
    QString campo(const QString& nombre) const { return nota().value(nombre).toString(); }
    template <class T = QLineEdit>
    T* control(const QString& nombre) const
    {
        return form->findChild<T*>(nombre);
    }
    void escribe(const QString& caja, const QString& texto) const { testsupport::reescribe(*control(caja), texto); }
    static void tecla(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    // The focus out of the address boxes, as Tab to the reference does.
    void sal() const { control(u"cdbeRef"_s)->setFocus(Qt::TabFocusReason); }
    // A domestic or foreign note: the country box the article enables.
    void internacional(bool si) const { control(u"bebdCodPais"_s)->setEnabled(si); }

    testsupport::SesionActivaGuard sesion;
    DataModules dm;
    ManejaTeclado teclado;
    mutable TfcdmSincFactu sincFactu{dm.client};
    QWidget principal;
    core::Registration acceso;
    QPointer<TfAlbaranes> form;
    bool activo = false;
};

// The eight address boxes: the text one short of the box's minimum and at it, the grid it opens,
// the note's switch it opens under (none: the recipient's postcode), and the box whose left edge
// and width the grid takes.
struct CajaDireccion {
    const char* caja;
    QString corto;
    QString minimo;
    RejillaBusqueda* rejilla;
    bool AlbaranMostrado::*interruptor;
    const char* bajo;
    QStringList columnas;
};

const CajaDireccion cajasDireccion[]{
    {"bebdNomOri", u"Fer"_s, u"Ferr"_s, &BusquedaDirHabituales, &AlbaranMostrado::CompletaOrigen, "bebdNomOri", {u"V_NOM"_s, u"V_DIR"_s, u"V_POB"_s}},
    {"bebdPobOri", u"Val"_s, u"Vald"_s, &BusquedaPoblaciones, &AlbaranMostrado::CompletaOrigen, "bebdPobOri", {u"V_POB"_s, u"V_CP"_s, u"V_COD_PRO"_s, u"V_COD_RUTA"_s, u"V_COD_AGE"_s}},
    {"bebdDirOri", u"May"_s, u"Mayo"_s, &BusquedaCalles, &AlbaranMostrado::CompletaOrigen, "bebdDirOri", {u"V_NOM_VIA"_s, u"V_CP"_s, u"V_TIPO_VIA"_s, u"V_COD_RUTA"_s, u"V_COD_AGE"_s}},
    {"bebdCPOri", u"2800"_s, u"28001"_s, &BusquedaPoblacionesCP, &AlbaranMostrado::CompletaOrigen, "bebdPobOri", {u"V_CP"_s, u"V_COD_PRO"_s, u"V_COD_RUTA"_s, u"V_COD_AGE"_s, u"V_POB"_s}},
    {"bebdNomDes", u"Fer"_s, u"Ferr"_s, &BusquedaDirHabituales, &AlbaranMostrado::CompletaOrigen, "bebdNomDes", {u"V_NOM"_s, u"V_DIR"_s, u"V_POB"_s}},
    {"bebdPobDes", u"Val"_s, u"Vald"_s, &BusquedaPoblaciones, &AlbaranMostrado::CompletaDestino, "bebdPobDes", {u"V_POB"_s, u"V_CP"_s, u"V_COD_PRO"_s, u"V_COD_RUTA"_s, u"V_COD_AGE"_s}},
    {"bebdDirDes", u"May"_s, u"Mayo"_s, &BusquedaCalles, &AlbaranMostrado::CompletaCalleDestino, "bebdDirDes", {u"V_NOM_VIA"_s, u"V_CP"_s, u"V_TIPO_VIA"_s, u"V_COD_RUTA"_s, u"V_COD_AGE"_s}},
    {"bebdCPDes", u"2800"_s, u"28001"_s, &BusquedaPoblacionesCP, nullptr, "bebdPobDes", {u"V_CP"_s, u"V_COD_PRO"_s, u"V_COD_RUTA"_s, u"V_COD_AGE"_s, u"V_POB"_s}},
};

// The street boxes complete over their town's streets: both sides' town is Valdemora (1).
void conPoblaciones(const NotaConDirecciones& n)
{
    for (const QString& codigo : {u"edCodPobOri"_s, u"edCodPobDes"_s})
        n.control(codigo)->setText(u"1"_s);
}

} // namespace

// Each box's grid opens at its minimum ("TamMinBusqAsist" 4, "TamMinCodPostal" 5), not below it,
// hanging one pixel above the box's bottom edge, 100 pixels high and as wide as the box (the
// postcode's under its row, as wide as the side's town box); with the box's switch off it opens
// none, the recipient's postcode whatever the switches say.
TEST(DireccionesAlbaran, EachBoxOpensItsDropDownFromItsMinimumUnderItsSwitch)
{
    for (const CajaDireccion& c : cajasDireccion) {
        for (const bool encendido : {true, false}) {
            SCOPED_TRACE(std::string(c.caja) + (encendido ? " on" : " off"));
            NotaConDirecciones n;
            ASSERT_TRUE(n.activo);
            conPoblaciones(n);
            AlbaranMostrado& a = n.form->Albaran();
            a.CompletaOrigen = a.CompletaDestino = a.CompletaCalleDestino = true;
            if (c.interruptor)
                a.*c.interruptor = encendido;
            const QString caja = QString::fromLatin1(c.caja);
            n.escribe(caja, c.corto);
            EXPECT_FALSE(muestra(*c.rejilla)) << "below the minimum";
            n.escribe(caja, c.minimo);
            const bool abre = encendido || !c.interruptor;
            ASSERT_EQ(muestra(*c.rejilla), abre);
            if (!abre)
                continue;
            QWidget* rejilla = c.rejilla->rejilla;
            QLineEdit* e = n.control(caja);
            QLineEdit* bajo = n.control(QString::fromLatin1(c.bajo));
            EXPECT_EQ(rejilla->window(), n.form.data());
            EXPECT_EQ(rejilla->mapTo(n.form, QPoint(0, 0)).y(), e->mapTo(n.form, QPoint(0, 0)).y() + e->height() - 1);
            EXPECT_EQ(rejilla->mapTo(n.form, QPoint(0, 0)).x(), bajo->mapTo(n.form, QPoint(0, 0)).x());
            EXPECT_EQ(rejilla->height(), 100);
            EXPECT_EQ(rejilla->width(), bajo->width());
            // The town, street and postcode grids show the rows' route, 30 pixels at least.
            QMap<int, QString> visibles;
            for (const widgets::GridColumn* columna : c.rejilla->vista->columns())
                if (columna->isVisible())
                    visibles.insert(columna->visualIndex(), columna->fieldName());
            const QStringList columnas = visibles.values();
            EXPECT_EQ(columnas, c.columnas);
            if (const widgets::GridColumn* ruta = c.rejilla->vista->columnByField(u"V_COD_RUTA"_s)) {
                EXPECT_GE(ruta->width(), 30);
                EXPECT_EQ(ruta->caption(), u"Ruta"_s);
            }
        }
    }
}

// The switches as the note sets them: CompletaOrigen and CompletaCalleDestino on when the form is
// shown, CompletaDestino off until the recipient's town or postcode is left while the branch
// channels; the customer without PermiteEnvInt opens none of the sender's name and town.
TEST(DireccionesAlbaran, TheSwitchesStartAsTheNoteSetsThem)
{
    {
        NotaConDirecciones n;
        ASSERT_TRUE(n.activo);
        EXPECT_TRUE(n.form->Albaran().CompletaOrigen);
        EXPECT_TRUE(n.form->Albaran().CompletaCalleDestino);
        EXPECT_FALSE(n.form->Albaran().CompletaDestino);
        n.escribe(u"bebdPobDes"_s, u"Vald"_s);
        EXPECT_FALSE(muestra(BusquedaPoblaciones)) << "the recipient's town waits to be left once";
        n.sal();
        EXPECT_TRUE(n.form->Albaran().CompletaDestino);
        n.escribe(u"bebdPobDes"_s, u"Vald"_s);
        EXPECT_TRUE(muestra(BusquedaPoblaciones));
    }
    {
        NotaConDirecciones n(true, false);
        ASSERT_TRUE(n.activo);
        n.escribe(u"bebdPobDes"_s, u"Vald"_s);
        n.sal();
        EXPECT_FALSE(n.form->Albaran().CompletaDestino) << "leaving takes AgenciaCanaliza";
    }
    {
        NotaConDirecciones n(false);
        ASSERT_TRUE(n.activo);
        for (const auto& [caja, texto] : {std::pair{u"bebdNomOri"_s, u"Ferr"_s}, std::pair{u"bebdPobOri"_s, u"Vald"_s}}) {
            SCOPED_TRACE(caja.toStdString());
            n.escribe(caja, texto);
            EXPECT_FALSE(muestra(BusquedaDirHabituales) || muestra(BusquedaPoblaciones));
        }
        n.escribe(u"bebdNomDes"_s, u"Ferr"_s);
        EXPECT_TRUE(muestra(BusquedaDirHabituales)) << "the recipient's name does not need the permit";
    }
}

// Down and Up move the open grid's row; Esc closes it, reaching the box before the form's Cancel,
// and clears the box's switch (the recipient's street none), so that typing opens none until the
// box is left, which sets it again as the note says.
TEST(DireccionesAlbaran, DownUpAndEscInEachDropDown)
{
    for (const CajaDireccion& c : cajasDireccion) {
        SCOPED_TRACE(c.caja);
        NotaConDirecciones n;
        ASSERT_TRUE(n.activo);
        conPoblaciones(n);
        AlbaranMostrado& a = n.form->Albaran();
        a.CompletaDestino = true;
        const QString caja = QString::fromLatin1(c.caja);
        n.escribe(caja, c.minimo);
        ASSERT_TRUE(muestra(*c.rejilla));
        MemTable* filas = c.rejilla->vista->table();
        const int primera = filas->recNo();
        NotaConDirecciones::tecla(Qt::Key_Down);
        EXPECT_EQ(filas->recNo(), primera + 1);
        NotaConDirecciones::tecla(Qt::Key_Up);
        EXPECT_EQ(filas->recNo(), primera);
        EXPECT_EQ(testsupport::foco(), caja) << "the arrows stay in the box while its grid shows";
        NotaConDirecciones::tecla(Qt::Key_Escape);
        EXPECT_FALSE(muestra(*c.rejilla));
        ASSERT_TRUE(n.form->isVisible()) << "Esc closed the grid, not the note";
        EXPECT_EQ(n.nota().state(), MemTable::State::Insert);
        const bool cerrada = caja == u"bebdDirDes";
        if (c.interruptor && !cerrada) {
            EXPECT_FALSE(a.*c.interruptor);
        }
        if (caja != u"bebdCPDes") {
            n.escribe(caja, c.minimo);
            EXPECT_EQ(muestra(*c.rejilla), cerrada) << "typing again waits for the box to be left";
        }
        n.sal();
        if (c.interruptor) {
            EXPECT_TRUE(a.*c.interruptor) << "leaving sets it again";
        }
    }
}

// Enter with the grid showing takes its row into the note: a town its province, postcode and, on a
// new note, the sender's branch (an edited note keeps the sender's; the recipient's follows in
// either); a street its type and its town's code; a habitual address its fields. The focus moves on.
TEST(DireccionesAlbaran, EnterTakesTheGridsRowOnNewAndEditedNotes)
{
    for (const bool nueva : {true, false}) {
        SCOPED_TRACE(nueva ? "new" : "edited");
        NotaConDirecciones n;
        ASSERT_TRUE(n.activo);
        AlbaranMostrado& a = n.form->Albaran();
        a.CompletaDestino = true;
        if (!nueva)
            a.setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
        n.nota().setValue(u"V_COD_AGE_ORI"_s, u"000009"_s);
        n.nota().setValue(u"V_COD_AGE_DES"_s, u"000009"_s);
        for (const QString& s : {u"Ori"_s, u"Des"_s}) {
            n.escribe(u"bebdPob"_s + s, u"Valv"_s);
            ASSERT_TRUE(muestra(BusquedaPoblaciones)) << s.toStdString();
            NotaConDirecciones::tecla(Qt::Key_Return);
            EXPECT_EQ(n.campo(u"V_POB_"_s + s.toUpper()), u"Valverde"_s);
        }
        EXPECT_EQ(n.campo(u"V_CP_ORI"_s), u"28002"_s);
        EXPECT_EQ(n.campo(u"V_COD_PRO_ORI"_s), u"45"_s);
        EXPECT_EQ(n.campo(u"V_COD_AGE_ORI"_s), nueva ? u"000002"_s : u"000009"_s);
        EXPECT_EQ(n.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
        EXPECT_EQ(n.campo(u"V_COD_PRO_DES"_s), u"45"_s);
        EXPECT_EQ(n.control(u"edCodPobDes"_s)->text(), u"2"_s);

        n.control(u"edCodPobOri"_s)->setText(u"1"_s);
        n.escribe(u"bebdDirOri"_s, u"Mayor"_s);
        ASSERT_TRUE(muestra(BusquedaCalles));
        NotaConDirecciones::tecla(Qt::Key_Down);
        NotaConDirecciones::tecla(Qt::Key_Return);
        EXPECT_EQ(n.campo(u"V_DIR_ORI"_s), u"Mayorazgo"_s);
        EXPECT_EQ(n.campo(u"V_TIPO_VIA_ORI"_s), u"CL"_s);
        EXPECT_EQ(n.campo(u"V_CP_ORI"_s), u"28001"_s);
        EXPECT_EQ(testsupport::foco(), u"cdbeNumOri"_s);
        EXPECT_FALSE(muestra(BusquedaCalles));

        n.escribe(u"bebdNomDes"_s, u"Libr"_s);
        ASSERT_TRUE(muestra(BusquedaDirHabituales));
        NotaConDirecciones::tecla(Qt::Key_Return);
        EXPECT_EQ(n.campo(u"V_NOM_DES"_s), u"Librería Centro"_s);
        EXPECT_EQ(n.campo(u"V_DIR_DES"_s), u"Nueva"_s);
        EXPECT_EQ(n.campo(u"V_TIPO_VIA_DES"_s), u"PZ"_s);
        EXPECT_NE(testsupport::foco(), u"bebdNomDes"_s);
    }
}

// Enter on a name shorter than the minimum filters the customer's habitual addresses by the typed
// pattern, its wildcard kept: one address fills the side.
TEST(DireccionesAlbaran, EnterOnAShortNameTakesTheOneHabitualAddressOfThePattern)
{
    NotaConDirecciones n;
    ASSERT_TRUE(n.activo);
    n.escribe(u"bebdNomOri"_s, u"Li%"_s);
    EXPECT_FALSE(muestra(BusquedaDirHabituales));
    NotaConDirecciones::tecla(Qt::Key_Return);
    EXPECT_EQ(n.campo(u"V_NOM_ORI"_s), u"Librería Centro"_s);
    EXPECT_EQ(n.campo(u"V_POB_ORI"_s), u"Valdemora"_s);
    EXPECT_EQ(n.campo(u"V_NUM_ORI"_s), u"2"_s);
    EXPECT_EQ(n.dm.mantenimientos.tbCliDirHab.filter(), u"V_COD_CLI = '00001'"_s) << "narrowed again to the customer";
}

// An international note (the country box enabled): the recipient's town and postcode open no grid
// and the sender's still do.
TEST(DireccionesAlbaran, AnInternationalNoteCompletesNoRecipientTownOrPostcode)
{
    NotaConDirecciones n;
    ASSERT_TRUE(n.activo);
    n.form->Albaran().CompletaDestino = true;
    n.internacional(true);
    n.escribe(u"bebdPobDes"_s, u"Vald"_s);
    EXPECT_FALSE(muestra(BusquedaPoblaciones));
    n.escribe(u"bebdCPDes"_s, u"28001"_s);
    EXPECT_FALSE(muestra(BusquedaPoblacionesCP) || muestra(BusquedaCallesCP));
    n.escribe(u"bebdCPOri"_s, u"28001"_s);
    EXPECT_TRUE(muestra(BusquedaPoblacionesCP));
}

// A postcode that only a street holds opens the streets-by-postcode grid; Enter takes the street,
// its town's name and province, and moves to the number.
TEST(DireccionesAlbaran, APostcodeOfAStreetOnlyTakesTheStreetAndItsTown)
{
    NotaConDirecciones n;
    ASSERT_TRUE(n.activo);
    n.escribe(u"bebdCPDes"_s, u"28100"_s);
    ASSERT_TRUE(muestra(BusquedaCallesCP));
    EXPECT_EQ(BusquedaCallesCP.rejilla->width(), n.control(u"bebdPobDes"_s)->width());
    NotaConDirecciones::tecla(Qt::Key_Return);
    EXPECT_EQ(n.campo(u"V_DIR_DES"_s), u"del Parque"_s);
    EXPECT_EQ(n.campo(u"V_POB_DES"_s), u"Valdemora"_s);
    EXPECT_EQ(n.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
    EXPECT_EQ(n.control(u"edCodAgeDes"_s)->text(), u"Agencia Norte"_s);
    EXPECT_EQ(testsupport::foco(), u"cdbeNumDes"_s);
}

// Each side's branch shows its phone and fax as the hint of its label and boxes, kept in the
// model; F4's side is said in the name box's hint and its button's: the sender's saves the
// recipient's address, the recipient's the sender's.
TEST(DireccionesAlbaran, TheBranchHintAndTheSideF4Saves)
{
    NotaConDirecciones n;
    ASSERT_TRUE(n.activo);
    EXPECT_EQ(n.form->Albaran().AyudaAgenciaOrigen, u"Tlf. 910000001\rFax 910000002"_s);
    EXPECT_TRUE(n.form->Albaran().AyudaAgenciaDestino.isEmpty());
    n.escribe(u"bebdCodAgeDes"_s, u"000002"_s);
    n.sal();
    EXPECT_EQ(n.form->Albaran().AyudaAgenciaDestino, u"Tlf. 920000001\rFax 920000002"_s);
    EXPECT_TRUE(n.form->PaginaGeneral().AgenciaDestino->codigo()->toolTip().contains(u"920000001"_s));
    const std::pair<QString, QString> lados[]{{u"bebdNomOri"_s, u"destinatario"_s}, {u"bebdNomDes"_s, u"remitente"_s}};
    for (const auto& [caja, guarda] : lados) {
        SCOPED_TRACE(caja.toStdString());
        auto* nombre = n.control<widgets::ButtonEdit>(caja);
        EXPECT_EQ(nombre->toolTip(), u"[F4] Graba como dirección habitual la del "_s + guarda);
        ASSERT_EQ(nombre->buttons().size(), 2);
        EXPECT_EQ(nombre->buttons().at(0).action->toolTip(), u"Direcciones habituales"_s);
        EXPECT_EQ(nombre->buttons().at(1).action->toolTip(), u"Grabar dirección habitual del "_s + guarda);
    }
}

// Closing the note hands the grids back to the main window; another form's address block then
// places and shows them on itself.
TEST(DireccionesAlbaran, AfterTheNoteClosesTheGridsServeAnotherForm)
{
    NotaConDirecciones n;
    ASSERT_TRUE(n.activo);
    n.escribe(u"bebdCPDes"_s, u"28001"_s);
    n.escribe(u"bebdPobOri"_s, u"Vald"_s);
    ASSERT_TRUE(muestra(BusquedaPoblaciones));
    ASSERT_TRUE(BusquedaPoblacionesCP.rejilla);
    n.form->close();
    for (const RejillaBusqueda* b : {&BusquedaPoblaciones, &BusquedaPoblacionesCP}) {
        ASSERT_TRUE(b->rejilla);
        EXPECT_EQ(b->rejilla->parentWidget(), &n.principal);
        EXPECT_FALSE(b->rejilla->isVisible());
    }

    // A bare form with a recipient's block, as the shipment form builds its own.
    TfFormBase otro;
    auto* contenido = new QWidget(&otro);
    auto* capa = new QVBoxLayout(contenido);
    const auto caja = [&](QLineEdit* e, const QString& nombre) {
        e->setObjectName(nombre);
        capa->addWidget(e);
        return e;
    };
    MemTable& nota = n.nota();
    DireccionesFormulario::Lado l;
    l.nombre = static_cast<widgets::ButtonEdit*>(caja(new widgets::ButtonEdit(contenido), u"bebdNomDes"_s));
    l.poblacion = static_cast<widgets::ButtonEdit*>(caja(new widgets::ButtonEdit(contenido), u"bebdPobDes"_s));
    l.direccion = caja(new widgets::TextEdit(contenido), u"bebdDirDes"_s);
    l.codPostal = caja(new widgets::TextEdit(contenido), u"bebdCPDes"_s);
    l.numero = caja(new widgets::TextEdit(contenido), u"cdbeNumDes"_s);
    l.codPoblacion = caja(new widgets::TextEdit(contenido), u"edCodPobDes"_s);
    l.nombreAgencia = caja(new widgets::TextEdit(contenido), u"edCodAgeDes"_s);
    l.tabla = &nota;
    l.sufijoCampo = u"_DES"_s;
    DireccionesFormulario::Contexto c;
    c.ventana = &otro;
    c.lados[1] = l;
    c.principal = &nota;
    c.cliente = caja(new widgets::TextEdit(contenido), u"bebdCodCli"_s);
    c.insertando = [] { return true; };
    c.destinoConservado = [] { return false; };
    otro.setContenido(contenido);
    DireccionesFormulario bloques(n.dm.consultas, n.dm.mantenimientos.tbCliDirHab, std::move(c));
    bloques.Arma();
    otro.show();
    otro.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otro));
    testsupport::reescribe(*l.codPostal, u"28001"_s);
    ASSERT_TRUE(muestra(BusquedaPoblacionesCP));
    EXPECT_EQ(BusquedaPoblacionesCP.rejilla->window(), &otro);
    bloques.ConservaDesplegables(otro, &n.principal);
}

// F3 loads the habitual address of the code typed in "Cargar dirección habitual" into the box's
// side (the recipient's then goes on to the remarks); an unknown code empties the side's fields.
TEST(DireccionesAlbaran, F3LoadsAHabitualAddressByItsCode)
{
    NotaConDirecciones n;
    ASSERT_TRUE(n.activo);
    std::optional<ClaveDirHab> clave = ClaveDirHab{u"LIBCENTRO"_s, QString()};
    const core::Registration carga = RegistraCargaDireccionHabitual([&clave] { return clave; });
    for (const QString& s : {u"Ori"_s, u"Des"_s}) {
        SCOPED_TRACE(s.toStdString());
        const QString sufijo = u"_"_s + s.toUpper();
        n.control(u"bebdNom"_s + s)->setFocus(Qt::TabFocusReason);
        NotaConDirecciones::tecla(Qt::Key_F3);
        EXPECT_EQ(n.campo(u"V_NOM"_s + sufijo), u"Librería Centro"_s);
        EXPECT_EQ(n.campo(u"V_DIR"_s + sufijo), u"Nueva"_s);
        EXPECT_EQ(n.campo(u"V_CP"_s + sufijo), u"28001"_s);
        EXPECT_EQ(n.campo(u"V_COD_PRO"_s + sufijo), u"28"_s) << "resolved from its postcode";
    }
    EXPECT_EQ(testsupport::foco(), u"mdbObs"_s);
    clave = ClaveDirHab{u"NOEXISTE"_s, QString()};
    n.control(u"bebdNomOri"_s)->setFocus(Qt::TabFocusReason);
    NotaConDirecciones::tecla(Qt::Key_F3);
    EXPECT_TRUE(n.campo(u"V_NOM_ORI"_s).isEmpty());
    EXPECT_TRUE(n.campo(u"V_DIR_ORI"_s).isEmpty());
}

// F4 in a name box offers the other side's address to "Grabar dirección habitual", under the
// note's customer and the login branch.
TEST(DireccionesAlbaran, F4OffersTheOtherSidesAddress)
{
    NotaConDirecciones n;
    ASSERT_TRUE(n.activo);
    const core::Registrations maestros = RegistraMaestros();
    MemTable& perfiles = n.dm.client.tbPerfiles;
    DataModules::openLocal(perfiles);
    perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnCliDirHabCli"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
    TfFormBase::setTablaPerfiles(&perfiles);
    const auto sinPerfiles = qScopeGuard([] { TfFormBase::setTablaPerfiles(nullptr); });
    n.nota().setValue(u"V_NOM_ORI"_s, u"Remite S.L."_s);
    n.nota().setValue(u"V_NOM_DES"_s, u"Destino S.A."_s);
    const std::pair<QString, QString> casos[]{{u"bebdNomOri"_s, u"Destino S.A."_s}, {u"bebdNomDes"_s, u"Remite S.L."_s}};
    for (const auto& [caja, ofrecido] : casos) {
        SCOPED_TRACE(caja.toStdString());
        n.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(n.form));
        n.control(caja)->setFocus(Qt::TabFocusReason);
        QString nombre, cliente, agencia;
        bool abierto = false;
        alMostrarse<TfGrabaCliDirHab>([&](TfGrabaCliDirHab& d) {
            abierto = true;
            nombre = d.Estructura().V_NOM;
            cliente = d.Estructura().V_COD_CLI;
            agencia = d.Estructura().V_COD_AGE;
        });
        QTest::keyClick(n.control(caja), Qt::Key_F4);
        ASSERT_TRUE(abierto);
        EXPECT_EQ(nombre, ofrecido);
        EXPECT_EQ(cliente, u"00001"_s);
        EXPECT_EQ(agencia, u"000001"_s);
    }
}

// Enter on a street typed to the minimum with no grid showing shows the town's streets on the one
// typed, keeps the focus in the box and sets the box's switch again; a street box without a town
// moves on.
TEST(DireccionesAlbaran, EnterOnALongStreetWithNoGridShowsTheTownsStreets)
{
    for (const QString& s : {u"Ori"_s, u"Des"_s}) {
        SCOPED_TRACE(s.toStdString());
        NotaConDirecciones n;
        ASSERT_TRUE(n.activo);
        AlbaranMostrado& a = n.form->Albaran();
        a.CompletaOrigen = false;
        a.CompletaCalleDestino = false;
        const QString caja = u"bebdDir"_s + s;
        n.escribe(caja, u"mayorazgo"_s);
        EXPECT_FALSE(muestra(BusquedaCalles)) << "no town yet";
        NotaConDirecciones::tecla(Qt::Key_Return);
        EXPECT_FALSE(muestra(BusquedaCalles));
        EXPECT_NE(testsupport::foco(), caja);
        n.control(u"edCodPob"_s + s)->setText(u"1"_s);
        // Its town's street list, as the town list marks it.
        (s == u"Ori" ? a.PoblacionCallejeroOrigen : a.PoblacionCallejeroDestino) = true;
        // Leaving the sender's street set its switch again: off, so that typing opens no grid.
        a.CompletaOrigen = false;
        n.escribe(caja, u"mayorazgo"_s);
        ASSERT_FALSE(muestra(BusquedaCalles));
        NotaConDirecciones::tecla(Qt::Key_Return);
        ASSERT_TRUE(muestra(BusquedaCalles));
        EXPECT_EQ(BusquedaCalles.vista->table()->value(u"V_NOM_VIA"_s).toString(), u"Mayorazgo"_s);
        EXPECT_EQ(testsupport::foco(), caja);
        if (s == u"Ori") {
            EXPECT_TRUE(a.CompletaOrigen);
        }
        NotaConDirecciones::tecla(Qt::Key_Return);
        EXPECT_EQ(n.campo(u"V_DIR_"_s + s.toUpper()), u"Mayorazgo"_s);
    }
}

// A town taken from the town list brings its route; with a street-list code of 1 or more it marks
// the side's town as having its own streets and leaves its postcode "00000"; one of code 0 keeps the
// list's postcode.
// Enter on a street of a town without its own streets, short or long, looks nothing up.
TEST(DireccionesAlbaran, TheTownListMarksATownWithItsOwnStreets)
{
    const struct {
        const char* lado;
        int codigo;
        const char* cp;
    } casos[]{{"Ori", 1, "00000"}, {"Ori", 0, "28001"}, {"Des", 1, "00000"}, {"Des", 0, "28001"}};
    for (const auto& c : casos) {
        const QString s = QString::fromLatin1(c.lado);
        SCOPED_TRACE(QString(s + u' ' + QString::number(c.codigo)).toStdString());
        NotaConDirecciones n;
        ASSERT_TRUE(n.activo);
        AlbaranMostrado& a = n.form->Albaran();
        bool& callejero = s == u"Ori" ? a.PoblacionCallejeroOrigen : a.PoblacionCallejeroDestino;
        callejero = c.codigo == 0;
        // The list's choice: Valdemora, 28001, with the town code of the case.
        const core::Registration lista = RegistraBusquedaPoblacion(
            [&c](MemTable* t, const QStringList& campos, const QStringList& destino, const QStringList&, const QList<QLineEdit*>& edits,
                 const QString&, int, bool) {
                const QHash<QString, QString> fila{{u"V_POB"_s, u"Valdemora"_s}, {u"V_CP"_s, u"28001"_s}, {u"V_COD_PRO"_s, u"28"_s},
                                                   {u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD_RUTA"_s, u"R02"_s}};
                for (qsizetype i = 0; i < campos.size(); ++i)
                    t->setValue(destino[i], fila.value(campos[i]));
                edits.first()->setText(QString::number(c.codigo));
                return true;
            });
        n.control(u"bebdPob"_s + s)->setFocus(Qt::TabFocusReason);
        NotaConDirecciones::tecla(Qt::Key_F3);
        EXPECT_EQ(n.campo(u"V_POB_"_s + s.toUpper()), u"Valdemora"_s);
        EXPECT_EQ(n.campo(u"V_CP_"_s + s.toUpper()), QString::fromLatin1(c.cp));
        EXPECT_EQ(callejero, c.codigo >= 1);
        EXPECT_EQ(n.campo(u"V_COD_RUTA"_s), u"R02"_s) << "the town's route";
        if (c.codigo >= 1)
            continue;
        // Valdemora has streets in the client's cache, but the town as chosen has no list of its own.
        n.control(u"edCodPob"_s + s)->setText(u"1"_s);
        a.CompletaOrigen = a.CompletaCalleDestino = false;
        const QString caja = u"bebdDir"_s + s;
        for (const QString& texto : {u"may"_s, u"mayorazgo"_s}) {
            n.escribe(caja, texto);
            NotaConDirecciones::tecla(Qt::Key_Return);
            EXPECT_FALSE(muestra(BusquedaCalles));
            EXPECT_NE(testsupport::foco(), caja) << "Enter moves on";
        }
    }
}

// Without AgenciaCanaliza, Enter in a name or town box only moves on: no habitual address is
// looked up, no grid row taken.
TEST(DireccionesAlbaran, WithoutChannellingEnterOnlyMovesOn)
{
    NotaConDirecciones n(true, false);
    ASSERT_TRUE(n.activo);
    n.escribe(u"bebdNomOri"_s, u"Li%"_s);
    NotaConDirecciones::tecla(Qt::Key_Return);
    EXPECT_NE(testsupport::foco(), u"bebdNomOri"_s);
    EXPECT_TRUE(n.campo(u"V_DIR_ORI"_s).isEmpty());
    n.escribe(u"bebdPobOri"_s, u"Valv"_s);
    ASSERT_TRUE(muestra(BusquedaPoblaciones)) << "the drop-down does not depend on it";
    NotaConDirecciones::tecla(Qt::Key_Return);
    EXPECT_NE(testsupport::foco(), u"bebdPobOri"_s);
    EXPECT_TRUE(n.campo(u"V_CP_ORI"_s).isEmpty());
    EXPECT_NE(n.campo(u"V_COD_AGE_ORI"_s), u"000002"_s);
}

// The sender's postcode goes with the note's route: typed to its minimum it opens the towns of the
// postcode on the route (the preferred one without a route), else the streets, else nothing.
TEST(DireccionesAlbaran, TheSendersPostcodeOpensTheTownsOrStreetsOfTheNotesRoute)
{
    const struct {
        const char* nombre;
        QString ruta, cp;
        RejillaBusqueda* rejilla; // none: no grid
        QString fila;             // the grid's current row: the town or street name
    } casos[]{
        {"no route: the preferred town", {}, u"28001"_s, &BusquedaPoblacionesCP, u"Valdemora"_s},
        {"a route's prefix, any case", u"r0"_s, u"28002"_s, &BusquedaPoblacionesCP, u"Valverde"_s},
        {"no town of the route: its street", u"R02"_s, u"28100"_s, &BusquedaCallesCP, u"del Parque"_s},
        {"neither on the route", u"R01"_s, u"28002"_s, nullptr, {}},
        {"another route's postcode", u"R04"_s, u"28100"_s, nullptr, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        NotaConDirecciones n;
        ASSERT_TRUE(n.activo);
        n.nota().setValue(u"V_COD_RUTA"_s, c.ruta);
        n.escribe(u"bebdCPOri"_s, c.cp);
        EXPECT_EQ(muestra(BusquedaPoblacionesCP), c.rejilla == &BusquedaPoblacionesCP);
        EXPECT_EQ(muestra(BusquedaCallesCP), c.rejilla == &BusquedaCallesCP);
        if (c.rejilla) {
            EXPECT_EQ(c.rejilla->vista->table()->value(c.rejilla == &BusquedaCallesCP ? u"V_NOM_VIA"_s : u"V_POB"_s).toString(), c.fila);
        }
    }
}

// Enter on a sender's postcode typed short looks it up whole on the note's route, or on the
// preferred route, whose code and name the note then takes: a town gives town, province and
// postcode, else a street gives street, postcode and its town; the branch follows on new and
// edited notes alike. The side's town loses its own street list and the street box has the focus,
// whatever was found.
TEST(DireccionesAlbaran, EnterOnAShortSendersPostcodeTakesTheTownOrStreetOfTheRoute)
{
    const struct {
        const char* nombre;
        QString ruta, cp;
        bool nueva;
        QString poblacion, calle, agencia, ruta_despues, nombreRuta;
    } casos[]{
        {"no route: the preferred town and its route", {}, u"2850"_s, true, u"Peñalba"_s, {}, u"000001"_s, u"R03"_s, u"Ruta de la sierra"_s},
        {"the route's town, not the preferred", u"R04"_s, u"2850"_s, true, u"Peñalba de Abajo"_s, {}, u"000002"_s, u"R04"_s,
         u"Ruta del valle"_s},
        {"an edited note takes the branch too", u"R04"_s, u"2850"_s, false, u"Peñalba de Abajo"_s, {}, u"000002"_s, u"R04"_s,
         u"Ruta del valle"_s},
        {"a street's postcode, preferred route", {}, u"2860"_s, true, u"Peñalba"_s, u"de la Fuente"_s, u"000002"_s, u"R03"_s,
         u"Ruta de la sierra"_s},
        {"nothing on the route", u"R01"_s, u"2850"_s, true, {}, {}, u"000009"_s, u"R01"_s, u"Ruta centro"_s},
        {"lower case matches", u"r04"_s, u"2850"_s, true, u"Peñalba de Abajo"_s, {}, u"000002"_s, u"r04"_s, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        NotaConDirecciones n;
        ASSERT_TRUE(n.activo);
        AlbaranMostrado& a = n.form->Albaran();
        if (!c.nueva)
            a.setModoDatos(AlbaranMostrado::TModoDatos::modEdicion);
        n.nota().setValue(u"V_COD_AGE_ORI"_s, u"000009"_s);
        n.nota().setValue(u"V_COD_RUTA"_s, c.ruta);
        a.PoblacionCallejeroOrigen = true;
        n.escribe(u"bebdCPOri"_s, c.cp);
        EXPECT_FALSE(muestra(BusquedaPoblacionesCP) || muestra(BusquedaCallesCP)) << "below the minimum";
        NotaConDirecciones::tecla(Qt::Key_Return);
        EXPECT_EQ(n.campo(u"V_POB_ORI"_s), c.poblacion);
        EXPECT_EQ(n.campo(u"V_DIR_ORI"_s), c.calle);
        EXPECT_EQ(n.campo(u"V_COD_AGE_ORI"_s), c.agencia);
        EXPECT_EQ(n.campo(u"V_COD_RUTA"_s), c.ruta_despues);
        EXPECT_EQ(n.control(u"edCodRuta"_s)->text(), c.nombreRuta);
        EXPECT_EQ(n.campo(u"V_CP_ORI"_s), c.cp);
        if (!c.poblacion.isEmpty()) {
            EXPECT_EQ(n.campo(u"V_COD_PRO_ORI"_s), u"40"_s);
            EXPECT_EQ(n.control(u"edCodPobOri"_s)->text(), c.poblacion == u"Peñalba" ? u"3"_s : u"4"_s);
        }
        if (c.agencia == u"000002") {
            EXPECT_EQ(n.control(u"edCodAgeOri"_s)->text(), u"Agencia Norte"_s);
        }
        EXPECT_FALSE(a.PoblacionCallejeroOrigen);
        EXPECT_EQ(testsupport::foco(), u"bebdDirOri"_s);
    }
    // An empty box moves on; typed to the minimum, Enter takes the grid's town and looks nothing up.
    NotaConDirecciones n;
    ASSERT_TRUE(n.activo);
    n.control(u"bebdCPOri"_s)->setFocus(Qt::TabFocusReason);
    NotaConDirecciones::tecla(Qt::Key_Return);
    EXPECT_NE(testsupport::foco(), u"bebdCPOri"_s);
    EXPECT_NE(testsupport::foco(), u"bebdDirOri"_s);
    n.escribe(u"bebdCPOri"_s, u"28002"_s);
    ASSERT_TRUE(muestra(BusquedaPoblacionesCP));
    NotaConDirecciones::tecla(Qt::Key_Return);
    EXPECT_EQ(n.campo(u"V_POB_ORI"_s), u"Valverde"_s);
    EXPECT_EQ(testsupport::foco(), u"bebdDirOri"_s);
}
