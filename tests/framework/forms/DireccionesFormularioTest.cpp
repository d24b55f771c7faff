/*
 * Drives the sender, destination and extra destination blocks with simulated keys over locally
 * seeded tables, then checks the fields written, the drop-down open and the edit holding the
 * focus. Each test builds a Bloques, which sets the session, seeds the lookups, starts an entry,
 * creates the named edits and arms a DireccionesFormulario on them. The form's callbacks and the
 * dialogs are replaced by functions that record the request or return a prepared answer. Session
 * values and drop-downs are globals shared between tests, so the constructor sets again the
 * session values it needs. Tests assert "activo" first, because focus checks mean nothing in an
 * inactive window.
 */
#include "framework/forms/DireccionesFormulario.h"

#include "base/appGlobales.h"
#include "framework/forms/BusquedasDireccion.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appDirecciones.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/ListaPrueba.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/Teclado.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using Bloque = DireccionesFormulario::Bloque;

namespace {

// The grid pointer may be null, so it is tested first. isVisible() also needs every parent shown,
// so this is true only while the window itself is on screen.
bool abierta(const RejillaBusqueda& b)
{
    return b.rejilla && b.rejilla->isVisible();
}

// Rows of "FIELD=value" cells split by tabs, written into the table opened locally.
void siembra(MemTable& tabla, const QStringList& filas)
{
    // The table is closed and made writable before it is opened locally, so the rows can go in
    // whatever state it was in.
    tabla.close();
    tabla.setReadOnly(false);
    DataModules::openLocal(tabla);
    QList<dataset::FieldValues> valores;
    for (const QString& fila : filas) {
        dataset::FieldValues v;
        for (const QString& celda : fila.split(u'\t')) {
            // Cuts at the first "=" only, so a value may contain more of them: "V_COD=28" gives
            // V_COD and 28. A cell without "=" would come out whole as both name and value. Values
            // are passed as text even for numeric fields, such as F_KM=12.3.
            const qsizetype igual = celda.indexOf(u'=');
            v.append({celda.left(igual), core::Variant(celda.mid(igual + 1))});
        }
        valores.append(v);
    }
    tabla.insertRows(valores, true);
    tabla.first();
}

// The towns, streets, countries, branches and usual addresses of the lookups, as the session
// caches them.
void siembraConsultas(TfcdmConsultas& c, MemTable& dirHab)
{
    // Postcodes 28010 and 28020 each belong to two towns, and 28100 to none, so that one can only
    // be found through a street. F_KM is one way; the tests expect the return trip, rounded: 12.3
    // gives 24.6, shown as 25.
    siembra(c.tbConsPobla, {u"I_COD=1\tV_POB=Valdemora\tV_COD_PRO=28\tV_CP=28001\tV_COD_AGE=000001\tF_KM=3"_s,
                            u"I_COD=2\tV_POB=Puebla del Río\tV_COD_PRO=28\tV_CP=28002\tV_COD_AGE=000001\tF_KM=6"_s,
                            u"I_COD=11\tV_POB=Fuentelsol\tV_COD_PRO=28\tV_CP=28010\tV_COD_AGE=000001\tF_KM=12.3"_s,
                            u"I_COD=12\tV_POB=Arroyo Claro\tV_COD_PRO=28\tV_CP=28010\tV_COD_AGE=000001\tF_KM=14"_s,
                            u"I_COD=13\tV_POB=Monteviejo\tV_COD_PRO=28\tV_CP=28020\tV_COD_AGE=000001\tF_KM=21"_s,
                            u"I_COD=14\tV_POB=Monteviejo de Arriba\tV_COD_PRO=28\tV_CP=28020\tV_COD_AGE=000002\tF_KM=24.5"_s,
                            u"I_COD=15\tV_POB=L'Hospitalet\tV_COD_PRO=08\tV_CP=08901\tV_COD_AGE=000002\tF_KM=30"_s});
    // All nine places are filled by a single arg() call, so the order of its arguments is that of
    // the markers.
    const QString calle = u"I_COD_POB=%1\tV_TIPO_VIA=%2\tV_NOM_VIA=%3\tI_NUM_IMPAR_INF=%4\tI_NUM_IMPAR_SUP=%5\tI_NUM_PAR_INF=%6\t"
                          u"I_NUM_PAR_SUP=%7\tV_CP=%8\tV_COD_AGE=%9"_s;
    // "Mayor" exists in towns 1 and 2, which lets a test see that suggestions keep to the block's
    // town. "Larga" is split between two branches: odd numbers 1 to 51 and even 2 to 40 under
    // 000001, the higher ones under 000002.
    siembra(c.tbConsCalles, {calle.arg(u"1", u"CL", u"Mayor", u"1", u"99", u"2", u"98", u"28001", u"000001"),
                             calle.arg(u"1", u"CL", u"Real", u"1", u"99", u"2", u"98", u"28001", u"000001"),
                             calle.arg(u"2", u"CL", u"Mayor", u"1", u"99", u"2", u"98", u"28002", u"000001"),
                             calle.arg(u"1", u"AV", u"del Parque", u"1", u"49", u"2", u"60", u"28100", u"000002"),
                             calle.arg(u"11", u"CL", u"Larga", u"1", u"51", u"2", u"40", u"28010", u"000001"),
                             calle.arg(u"11", u"CL", u"Larga", u"53", u"99", u"42", u"98", u"28010", u"000002"),
                             calle.arg(u"11", u"PZ", u"de la Fuente", u"1", u"15", u"0", u"0", u"28010", u"000001")});
    siembra(c.tbConsPaises, {u"V_COD=PT\tV_NOM=Portugal\tV_COD_AGE_DIST=000002"_s, u"V_COD=FR\tV_NOM=Francia\tV_COD_AGE_DIST=000001"_s});
    siembra(c.tbConsAgencias, {u"V_COD=000001\tV_NOM=Agencia de demostración\tB_ACTIVA=1"_s,
                               u"V_COD=000002\tV_NOM=Agencia Norte\tB_ACTIVA=1"_s});
    // Four addresses belong to customer 00001 and the last to 00011, which must stay out of the
    // first one's lists. FERRUIZ and LIBCENTRO share the reference R-CENTRO. ALMFUENTE and
    // TALLMONTE both carry V_COD_AGE_CAN 000002, but only ALMFUENTE has B_MOD_AGE_CAN set, and
    // that decides whether the code overrides the directory's branch.
    siembra(dirHab,
            {u"V_COD_AGE=000001\tV_COD_CLI=00001\tV_COD=FERRUIZ\tV_REF=R-CENTRO\tV_NOM=Ferretería Hermanos Ruiz\tV_TIPO_VIA=AV\t"
             u"V_DIR=Avenida de Castilla\tV_NUM=27\tV_PISO=Bajo\tV_POB=Puebla del Río\tV_CP=28002\tV_TLF=910002027\t"
             u"V_PERS_CONTACTO=Antonio Ruiz Calvo"_s,
             u"V_COD_AGE=000001\tV_COD_CLI=00001\tV_COD=LIBCENTRO\tV_REF=R-CENTRO\tV_NOM=Librería Centro\tV_TIPO_VIA=PZ\t"
             u"V_DIR=Plaza Nueva\tV_NUM=2\tV_POB=Valdemora\tV_CP=28001\tV_TLF=910001102\tV_PERS_CONTACTO=Marta Centeno"_s,
             u"V_COD_AGE=000001\tV_COD_CLI=00001\tV_COD=ALMFUENTE\tV_NOM=Almacén de la Fuente\tV_TIPO_VIA=CL\tV_DIR=Larga\tV_NUM=61\t"
             u"V_POB=Fuentelsol\tV_CP=28010\tV_TLF=910010061\tV_REF=R-FUENTE\tV_COD_AGE_CAN=000002\tB_MOD_AGE_CAN=1"_s,
             u"V_COD_AGE=000001\tV_COD_CLI=00001\tV_COD=TALLMONTE\tV_NOM=Taller Monteviejo\tV_TIPO_VIA=CL\tV_DIR=Mayor\tV_NUM=5\t"
             u"V_POB=Monteviejo\tV_CP=28020\tV_TLF=910020005\tV_REF=R-MONTE\tV_COD_AGE_CAN=000002\tB_MOD_AGE_CAN=0"_s,
             u"V_COD_AGE=000002\tV_COD_CLI=00011\tV_COD=NORTEPARQ\tV_NOM=Almacenes Norte, Parque\tV_TIPO_VIA=AV\tV_DIR=del Parque\t"
             u"V_NUM=12\tV_POB=Valdemora\tV_CP=28100\tV_TLF=910011012\tV_COD_AGE_CAN=000001\tB_MOD_AGE_CAN=1"_s});
}

// An owner window with the three address blocks and nothing else, over local tables: a new entry
// (or a saved one edited) of branch 000001 for customer 00001, the branch channelling by address
// unless told otherwise. The town list is recorded instead of shown, F3's dialog answers what
// the test sets, and what the blocks ask of the form is recorded.
struct Bloques {
    // Rewrites each session value set below on every construction, so a test may change one, as
    // the 30 given to TamMinBusqAsist, without affecting the next Bloques.
    explicit Bloques(bool canaliza = true, bool insercion = true, bool interciudades = false)
    {
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.TipoLogin = interciudades ? LoginKind::Customer : LoginKind::Branch;
        SesionActiva.AgenciaCanaliza = canaliza;
        SesionActiva.PermiteEnvioInt = interciudades;
        SesionActiva.TamMinCodPostal = 5;
        SesionActiva.TamMinBusqAsist = 4;
        siembraConsultas(dm.consultas, dirHab());
        for (MemTable* t : {&envios(), &destinos()}) {
            t->close();
            t->setReadOnly(false);
            DataModules::openLocal(*t);
        }
        // A saved entry shown, then a new one entered (or the saved one edited).
        envios().append();
        // Gives every required stored field a filler, so that post() finds none of them empty: "X"
        // for text, false for booleans and 0 for the other types.
        for (const dataset::Field& f : envios().fields())
            if (f.isRequired() && f.isStored())
                envios().setValue(f.name(), f.type() == dataset::FieldType::String    ? core::Variant(u"X"_s)
                                            : f.type() == dataset::FieldType::Boolean ? core::Variant(false)
                                                                                      : core::Variant(0));
        // Differs from the session's branch 000001. The saved entry test reads it before loading
        // an address and expects it unchanged afterwards.
        envios().setValue(u"V_COD_AGE_ORI"_s, u"000002"_s);
        envios().post();
        // Called for its effect alone: either a second row is begun or the posted one is reopened.
        // The charge branch and the customer are then set in both cases, because usual addresses
        // are offered only when the two fit the session.
        insercion ? envios().append() : envios().edit();
        envios().setValue(u"V_COD_AGE_CARGO"_s, u"000001"_s);
        envios().setValue(u"V_COD_CLI"_s, u"00001"_s);
        // Copied to a member because the "insertando" callback outlives this constructor's
        // parameters.
        m_insercion = insercion;

        form.setObjectName(u"fBloques"_s);
        auto* contenido = new QWidget(&form);
        auto* rejilla = new QGridLayout(contenido);
        int fila = 0;
        // Names, binds and places an edit of whichever type it gets, and returns it so the caller
        // can keep it in the block. The object name matters: control() finds the edit by it.
        // Without a table the edit stays unbound and holds just its text, as the town code does.
        const auto coloca = [&](auto* e, const QString& nombre, MemTable* tabla, const QString& campo) {
            e->setObjectName(nombre);
            if (tabla)
                e->bind(tabla, campo);
            rejilla->addWidget(e, fila++, 0);
            return e;
        };
        const auto linea = [&](const QString& nombre, MemTable* tabla = nullptr, const QString& campo = {}) {
            return coloca(new widgets::TextEdit(contenido), nombre, tabla, campo);
        };
        const auto conBotones = [&](const QString& nombre, MemTable* tabla, const QString& campo, int cuantos) {
            auto* e = coloca(new widgets::ButtonEdit(contenido), nombre, tabla, campo);
            for (int i = 0; i < cuantos; ++i)
                e->addButton(QIcon(), QString::number(i));
            return e;
        };
        // Builds both names from two endings: "Des" with "_DES" gives the edit bebdPobDes on
        // V_POB_DES, while "DesDestinos" with an empty suffix gives bebdPobDesDestinos on V_POB of
        // the other table. The branch and country edits are created only on request, so a block
        // may lack them.
        const auto ladoDe = [&](const QString& s, MemTable& tabla, const QString& sufijo, bool agencia, const QString& pais) {
            DireccionesFormulario::Lado l;
            l.nombre = conBotones(u"bebdNom"_s + s, &tabla, u"V_NOM"_s + sufijo, 2);
            l.direccion = conBotones(u"bebdDir"_s + s, &tabla, u"V_DIR"_s + sufijo, 1);
            l.numero = linea(u"cdbeNum"_s + s, &tabla, u"V_NUM"_s + sufijo);
            l.poblacion = conBotones(u"bebdPob"_s + s, &tabla, u"V_POB"_s + sufijo, 1);
            l.codPostal = linea(u"bebdCP"_s + s, &tabla, u"V_CP"_s + sufijo);
            l.codPoblacion = linea(u"edCodPob"_s + s);
            if (agencia)
                l.agencia = linea(u"bebdCodAge"_s + s, &tabla, u"V_COD_AGE"_s + sufijo);
            l.nombreAgencia = linea(u"edCodAge"_s + s);
            l.nombreAgencia->setReadOnly(true);
            if (!pais.isEmpty()) {
                l.pais = linea(pais, &tabla, u"V_COD_PAIS"_s);
                // Disabled stands for a domestic destination here; a test makes it foreign by
                // enabling the edit.
                l.pais->setEnabled(false);
            }
            l.tabla = &tabla;
            l.sufijoCampo = sufijo;
            return l;
        };
        DireccionesFormulario::Contexto c;
        c.ventana = &form;
        // The sender has no country edit and the extra destination no branch edit, so the three
        // blocks also cover the optional members of a block.
        c.lados = {ladoDe(u"Ori"_s, envios(), u"_ORI"_s, true, {}), ladoDe(u"Des"_s, envios(), u"_DES"_s, true, u"bebdCodPais"_s),
                   ladoDe(u"DesDestinos"_s, destinos(), {}, false, u"bebdCodPaisDestinos"_s)};
        c.principal = &envios();
        c.cliente = linea(u"bebdCodCli"_s, &envios(), u"V_COD_CLI"_s);
        c.agenciaCargo = linea(u"bebdCodAgeCargo"_s, &envios(), u"V_COD_AGE_CARGO"_s);
        c.kilometros = linea(u"edKmsCanDes"_s);
        // The starting value that tests look for when no distance should have been worked out, as
        // with an unknown code or a branch that doesn't channel.
        c.kilometros->setText(u"0"_s);
        c.observaciones = {linea(u"mdbObs"_s, &envios(), u"V_OBS"_s), linea(u"mdbObsDestinos"_s)};
        // Leaves mdbObs as the visible one of the pair, which is where the focus is expected after
        // a usual address is loaded.
        c.observaciones.last()->hide();
        // Belongs to no block and is not handed to the context. Tests focus it to leave an address
        // edit.
        linea(u"cdbeRef"_s);
        // These callbacks capture "this" and read the members when called, so a test can set
        // "conservado" after construction. It also means a Bloques must stay where it was built
        // and not be copied or moved.
        c.insertando = [this] { return m_insercion; };
        c.destinoConservado = [this] { return conservado; };
        c.pagosAduana = [this] { pedidos.append(u"aduana"_s); };
        c.avisosDirHab = [this](bool remitente) { pedidos.append(remitente ? u"avisos remitente"_s : u"avisos destinatario"_s); };
        c.propuestaAvisos = [this](bool, bool, TStructCliDirHab&) { pedidos.append(u"propuesta"_s); };
        c.reglaDocumentos = [this](int destino) { pedidos.append(u"documentos %1"_s.arg(destino)); };
        c.hintAgencia = [this](Bloque, const QString& agencia) { pedidos.append(u"pista "_s + agencia); };
        form.setContenido(contenido);
        // The context is moved from here, so "c" must not be read afterwards. The window gets the
        // same pointer on the next line, which it needs to route keys to the blocks.
        d = new DireccionesFormulario(dm.consultas, dirHab(), std::move(c));
        form.d = d;

        registros += RegistraBusquedaPoblacion([this](MemTable*, const QStringList&, const QStringList&, const QStringList&,
                                                      const QList<QLineEdit*>&, const QString& dato, int tipo, bool porPoblacion) {
            listas.append(QStringLiteral("%1|%2|%3").arg(dato).arg(tipo).arg(porPoblacion ? u"población"_s : u"C.P."_s));
            // False reports that no town was chosen, so the request is recorded and the block
            // stays as it was.
            return false;
        });
        // Reads "clave" at the moment F3 asks for it, so a test must set it before pressing the
        // key.
        registros += RegistraCargaDireccionHabitual([this] { return clave; });
        form.resize(500, 900);
        form.show();
        // Arms the blocks once the window is shown and every edit exists, and before any key is
        // sent.
        d->Arma();
        form.activateWindow();
        // Waits for activation with a time limit and keeps the result. Tests assert it, so a
        // desktop that refuses activation ends them here rather than at some puzzling focus check.
        activo = QTest::qWaitForWindowActive(&form);
    }
    MemTable& envios() { return dm.mantenimientos.tbEnvios; }
    MemTable& destinos() { return dm.mantenimientos.tbEnvDestinos; }
    MemTable& dirHab() { return dm.mantenimientos.tbCliDirHab; }
    // Reads the current row of the entries table only; values of the extra destination are in
    // destinos().
    QString campo(const QString& nombre) { return envios().value(nombre).toString(); }
    template <class T = QLineEdit>
    T* control(const QString& nombre) const
    {
        return form.findChild<T*>(nombre);
    }
    QString texto(const QString& nombre) const { return control(nombre)->text(); }
    // Focuses the edit and types into it, as the user does.
    void escribe(const QString& nombre, const QString& t)
    {
        QLineEdit* e = control(nombre);
        // A failed ASSERT leaves only this function, and the calling test goes on to its next
        // line.
        ASSERT_TRUE(e) << nombre.toStdString();
        testsupport::reescribe(*e, t);
    }
    // Sends the key straight to the named edit without focusing it first, so tests that depend on
    // the focus call escribe() before.
    void pulsa(const QString& nombre, Qt::Key tecla) { QTest::keyClick(control(nombre), tecla); }
    static QString foco() { return testsupport::foco(); }
    // Registers the usual addresses list: the chooser decides what it returns.
    void lista(std::function<bool(MemTable&)> elige)
    {
        registros += RegistraFormularioLista(u"TfManConsCliDirHab"_s, [this, elige] {
            return std::unique_ptr<ListFormInterface>(new ListaPrueba(&dirHab(), elige));
        });
    }

    // The window routes Esc to the blocks first, as a form holding them does.
    struct Ventana : TfFormBase {
        // A key the blocks accept goes no further, so an Esc that closes a drop-down neither
        // closes the window nor cancels the entry. The null check covers keys that arrive before
        // the blocks exist.
        bool TeclaPrevia(const QKeyEvent& key) override { return (d && d->TeclaPrevia(key)) || TfFormBase::TeclaPrevia(key); }
        DireccionesFormulario* d = nullptr;
    };

    // Declared before the window so that it is destroyed after it: the edits are bound to tables
    // that live in here.
    DataModules dm;
    Ventana form;
    DireccionesFormulario* d = nullptr;
    core::Registrations registros;
    QStringList listas;
    QStringList pedidos;
    std::optional<ClaveDirHab> clave;
    bool conservado = false;
    bool activo = false;

private:
    bool m_insercion = true;
};

} // namespace

TEST(DireccionesFormulario, PostcodeSuggestionsNeedTheMinimumLengthAndStayClosedAfterEscUntilTheEditIsLeft)
{
    Bloques f;
    ASSERT_TRUE(f.activo);
    const struct {
        const char* tecleado;
        bool poblaciones;
        bool calles;
    } casos[] = {
        {"2800", false, false}, // shorter than "TamMinCodPostal"
        {"28001", true, false}, // a town's
        {"28100", false, true}, // only a street's
        {"99999", false, false},
    };
    // One window serves all the cases, so each also checks that the previous drop-down has gone:
    // 28100 must close the towns opened by 28001.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        f.escribe(u"bebdCPDes"_s, QString::fromLatin1(c.tecleado));
        EXPECT_EQ(abierta(BusquedaPoblacionesCP), c.poblaciones);
        EXPECT_EQ(abierta(BusquedaCallesCP), c.calles);
    }
    // The towns drop-down hangs under the town edit, on the row of the typed postcode.
    f.escribe(u"bebdCPDes"_s, u"28001"_s);
    ASSERT_TRUE(abierta(BusquedaPoblacionesCP));
    // Sharing the form's window shows that the grid is a child placed inside it and not a separate
    // popup.
    EXPECT_EQ(BusquedaPoblacionesCP.rejilla->window(), &f.form);
    EXPECT_EQ(BusquedaPoblacionesCP.rejilla->width(), f.control(u"bebdPobDes"_s)->width());
    EXPECT_EQ(BusquedaPoblacionesCP.vista->table()->value(u"V_POB"_s).toString(), u"Valdemora"_s);

    // Esc closes it, and typing opens none until the edit is left.
    f.pulsa(u"bebdCPDes"_s, Qt::Key_Escape);
    EXPECT_FALSE(abierta(BusquedaPoblacionesCP));
    // The Esc was spent on the drop-down: the window is still open and the entry still being
    // inserted.
    EXPECT_TRUE(f.form.isVisible());
    EXPECT_EQ(f.envios().state(), MemTable::State::Insert);
    EXPECT_FALSE(f.d->Sugerencias(Bloque::Destino));
    // Backspace and "1" bring back the same 28001 that opened the list before, so only the earlier
    // Esc can be keeping it closed.
    QTest::keyClick(f.control(u"bebdCPDes"_s), Qt::Key_Backspace);
    QTest::keyClicks(f.control(u"bebdCPDes"_s), u"1"_s);
    EXPECT_FALSE(abierta(BusquedaPoblacionesCP));
    f.control(u"cdbeRef"_s)->setFocus(Qt::TabFocusReason);
    f.escribe(u"bebdCPDes"_s, u"28001"_s);
    EXPECT_TRUE(abierta(BusquedaPoblacionesCP)) << "leaving the edit re-arms it";
}

TEST(DireccionesFormulario, EnterWithAPostcodeDropDownTakesItsRowAndMovesToTheStreetOrTheNumber)
{
    Bloques f;
    ASSERT_TRUE(f.activo);
    f.escribe(u"bebdCPDes"_s, u"28001"_s);
    ASSERT_TRUE(abierta(BusquedaPoblacionesCP));
    // A town row carries no street, so the focus goes to the street edit. The street row taken
    // further down fills the street in, which leaves the number as the next thing to type.
    f.pulsa(u"bebdCPDes"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_POB_DES"_s), u"Valdemora"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000001"_s);
    EXPECT_EQ(f.texto(u"edCodPobDes"_s), u"1"_s);
    EXPECT_EQ(f.foco(), u"bebdDirDes"_s);

    // The block already holds branch 000001 from the first postcode, so this one also shows that a
    // street's branch, 000002, replaces it.
    f.escribe(u"bebdCPDes"_s, u"28100"_s);
    ASSERT_TRUE(abierta(BusquedaCallesCP));
    f.pulsa(u"bebdCPDes"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_DIR_DES"_s), u"del Parque"_s);
    EXPECT_EQ(f.campo(u"V_TIPO_VIA_DES"_s), u"AV"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
    EXPECT_EQ(f.campo(u"V_POB_DES"_s), u"Valdemora"_s);
    EXPECT_EQ(f.foco(), u"cdbeNumDes"_s);
    EXPECT_FALSE(abierta(BusquedaCallesCP));
    // The street's own town (1, Valdemora) becomes the block's, and the street list keeps to it.
    EXPECT_EQ(f.texto(u"edCodPobDes"_s), u"1"_s);
    EXPECT_EQ(f.dm.consultas.tbConsCalles.filter(), u"I_COD_POB = 1"_s);
    // A new branch: its name beside it, the documents rule and the customs rule asked.
    EXPECT_EQ(f.texto(u"edCodAgeDes"_s), u"Agencia Norte"_s);
    // Looked for anywhere in the list, because the requests have been piling up since the window
    // was built and their order is not the point.
    EXPECT_TRUE(f.pedidos.contains(u"documentos 0"_s)) << f.pedidos.join(u", "_s).toStdString();
    EXPECT_TRUE(f.pedidos.contains(u"aduana"_s));

    // From then on the street edit suggests the streets of that town.
    f.escribe(u"bebdDirDes"_s, u"Mayo"_s);
    ASSERT_TRUE(abierta(BusquedaCalles));
    EXPECT_EQ(BusquedaCalles.vista->table()->value(u"V_NOM_VIA"_s).toString(), u"Mayor"_s);
    EXPECT_EQ(BusquedaCalles.vista->table()->value(u"I_COD_POB"_s).toInt(), 1);
}

TEST(DireccionesFormulario, TheStreetListSearchesTheStreetsOfTheBlocksTownOnly)
{
    Bloques f;
    ASSERT_TRUE(f.activo);
    QStringList llamadas;
    f.registros += RegistraBusquedaCalle([&](const QString& poblacion, MemTable*, const QStringList&, const QStringList& destino,
                                             const QStringList&, const QList<QLineEdit*>&, const QString& numero, const QString& filtro,
                                             const QString& dato, int tipo) {
        // Joins the arguments as town|target fields|number field|filter|typed text|type, which
        // lets one comparison check the whole call.
        llamadas.append(QStringList{poblacion, destino.join(u','), numero, filtro, dato, QString::number(tipo)}.join(u'|'));
        return false;
    });
    // An empty code and "0" both mean that no town was taken, and neither may open the list.
    for (const QString& codigo : {QString(), u"0"_s}) {
        f.control(u"edCodPobDes"_s)->setText(codigo);
        f.d->BuscaCalleDestino(1);
    }
    EXPECT_EQ(llamadas, QStringList()) << "no town chosen";
    f.control(u"edCodPobDes"_s)->setText(u"11"_s);
    f.envios().setValue(u"V_DIR_DES"_s, u"Lar"_s);
    f.d->BuscaCalleDestino(1);
    EXPECT_EQ(llamadas, QStringList{u"11|V_DIR_DES,V_TIPO_VIA_DES,V_CP_DES,V_COD_AGE_DES|V_NUM_DES|I_COD_POB = 11|Lar|1"_s});
    // The extra destination's row has its fields without suffix.
    f.destinos().append();
    f.control(u"edCodPobDesDestinos"_s)->setText(u"11"_s);
    f.d->BuscaCalleDestinoExtra(0);
    EXPECT_EQ(llamadas.last(), u"11|V_DIR,V_TIPO_VIA,V_CP,V_COD_AGE|V_NUM|I_COD_POB = 11||0"_s);
}

TEST(DireccionesFormulario, TypingATownSuggestsTownsWhoseRowEnterTakesAndEscPutsAway)
{
    Bloques f;
    ASSERT_TRUE(f.activo);
    f.escribe(u"bebdPobDes"_s, u"Mon"_s);
    EXPECT_FALSE(abierta(BusquedaPoblaciones)) << "shorter than TamMinBusqAsist";
    // Adds to the "Mon" already there: "Monte" has five letters, past the minimum of four.
    QTest::keyClicks(f.control(u"bebdPobDes"_s), u"te"_s);
    ASSERT_TRUE(abierta(BusquedaPoblaciones));
    // The highlighted row is the current row of this table, so reading it after each key tells
    // where the drop-down stands.
    MemTable& pobla = *BusquedaPoblaciones.vista->table();
    EXPECT_EQ(pobla.value(u"V_POB"_s).toString(), u"Monteviejo"_s);
    f.pulsa(u"bebdPobDes"_s, Qt::Key_Down);
    EXPECT_EQ(pobla.value(u"V_POB"_s).toString(), u"Monteviejo de Arriba"_s);
    EXPECT_EQ(f.foco(), u"bebdPobDes"_s) << "Down moves in the drop-down, not the focus";
    f.pulsa(u"bebdPobDes"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_POB_DES"_s), u"Monteviejo de Arriba"_s);
    EXPECT_EQ(f.campo(u"V_CP_DES"_s), u"28020"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s);
    EXPECT_EQ(f.texto(u"edKmsCanDes"_s), u"49"_s) << "24.5 km each way";
    EXPECT_EQ(f.texto(u"edCodPobDes"_s), u"14"_s);

    // Esc hides the drop-down and none opens while typing there again.
    f.envios().setValue(u"V_CP_DES"_s, QString());
    f.escribe(u"bebdPobDes"_s, u"Fuen"_s);
    ASSERT_TRUE(abierta(BusquedaPoblaciones));
    f.pulsa(u"bebdPobDes"_s, Qt::Key_Escape);
    EXPECT_FALSE(abierta(BusquedaPoblaciones));
    EXPECT_FALSE(f.d->Armado(Bloque::Destino));
    // "Fuent" still matches Fuentelsol and is long enough, so the block's disarmed state is the
    // only thing holding the list back.
    QTest::keyClicks(f.control(u"bebdPobDes"_s), u"t"_s);
    EXPECT_FALSE(abierta(BusquedaPoblaciones));

    // A foreign destination gets no suggestion.
    f.control(u"cdbeRef"_s)->setFocus(Qt::TabFocusReason);
    f.control(u"bebdCodPais"_s)->setEnabled(true);
    f.escribe(u"bebdPobDes"_s, u"Fuen"_s);
    EXPECT_FALSE(abierta(BusquedaPoblaciones));
}

// The town the drop-down highlights is what Enter takes, after Down too, whatever postcode the
// block held before: the drop-down's postcode replaces it.
TEST(DireccionesFormulario, EnterTakesTheHighlightedTownEvenWhenTheBlockHasAPostcode)
{
    // Arroyo Claro doesn't contain "Fuen", yet one Down from Fuentelsol reaches it. Enter must
    // therefore take the highlighted row and not search again by the typed text, or by the
    // postcode the block held.
    const struct {
        const char* what;
        const char* bloque;
        const char* postcode; // the block's before the town is typed
        int bajadas;          // Down presses in the drop-down
        const char* pob;
        const char* cp;
    } casos[] = {
        {"destination, no postcode", "Des", "", 0, "Fuentelsol", "28010"},
        {"destination with another postcode", "Des", "28020", 0, "Fuentelsol", "28010"},
        {"destination with another postcode, Down", "Des", "28020", 1, "Arroyo Claro", "28010"},
        {"destination with a postcode of another town, Down", "Des", "28001", 1, "Arroyo Claro", "28010"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that no town, postcode or disarmed state is carried over.
        Bloques f;
        ASSERT_TRUE(f.activo);
        const QString s = QString::fromLatin1(c.bloque);
        const QString sufijo = s == u"Ori" ? u"_ORI"_s : u"_DES"_s;
        // Written to the field and not typed, so the postcode is simply there when the town search
        // begins.
        f.envios().setValue(u"V_CP"_s + sufijo, QString::fromLatin1(c.postcode));
        f.escribe(u"bebdPob"_s + s, u"Fuen"_s);
        ASSERT_TRUE(abierta(BusquedaPoblaciones));
        for (int i = 0; i < c.bajadas; ++i)
            f.pulsa(u"bebdPob"_s + s, Qt::Key_Down);
        f.pulsa(u"bebdPob"_s + s, Qt::Key_Return);
        EXPECT_EQ(f.campo(u"V_POB"_s + sufijo), QString::fromUtf8(c.pob));
        EXPECT_EQ(f.campo(u"V_CP"_s + sufijo), QString::fromLatin1(c.cp));
        // Which edit comes next is left open; the case only requires that the focus doesn't stay
        // on the town.
        EXPECT_NE(f.foco(), u"bebdPob"_s + s) << "the focus moves on";
    }
}

// F3 on a block's street edit opens the street list of the block's town, containing the typed text.
TEST(DireccionesFormulario, F3OnTheStreetOpensTheStreetListOfTheBlocksTown)
{
    Bloques f;
    ASSERT_TRUE(f.activo);
    QStringList llamadas;
    f.registros += RegistraBusquedaCalle([&](const QString& poblacion, MemTable*, const QStringList&, const QStringList&,
                                             const QStringList&, const QList<QLineEdit*>&, const QString&, const QString&,
                                             const QString& dato, int tipo) {
        llamadas.append(QStringList{poblacion, dato, QString::number(tipo)}.join(u'|'));
        return false;
    });
    f.pulsa(u"bebdDirDes"_s, Qt::Key_F3);
    EXPECT_EQ(llamadas, QStringList()) << "no town taken yet";
    // Takes town 1 through the postcode, as a user would, which also leaves the focus on the
    // street edit for the keys that follow.
    f.escribe(u"bebdCPDes"_s, u"28001"_s);
    f.pulsa(u"bebdCPDes"_s, Qt::Key_Return);
    ASSERT_EQ(f.foco(), u"bebdDirDes"_s);
    QTest::keyClicks(f.control(u"bebdDirDes"_s), u"Ma"_s);
    f.pulsa(u"bebdDirDes"_s, Qt::Key_F3);
    EXPECT_EQ(llamadas, QStringList{u"1|Ma|1"_s});
    f.escribe(u"bebdDirOri"_s, u"Re"_s);
    // The sender gets town 11 while the destination keeps town 1, so the last call shows that F3
    // uses the town of the block where it was pressed.
    f.control(u"edCodPobOri"_s)->setText(u"11"_s);
    f.pulsa(u"bebdDirOri"_s, Qt::Key_F3);
    EXPECT_EQ(llamadas.last(), u"11|Re|1"_s);
}

TEST(DireccionesFormulario, F3LoadsAUsualAddressByCodeOrReferenceAndItsForcedBranchWins)
{
    const struct {
        const char* codigo;
        const char* referencia;
        const char* nombre;  // V_NOM_DES afterwards; empty: nothing loaded
        const char* agencia; // V_COD_AGE_DES
        // Twice the town's F_KM, rounded: Fuentelsol 12.3 gives 25 and Monteviejo 21 gives 42. An
        // unknown code leaves the initial 0.
        const char* kms;
    } casos[] = {
        // Forced to 000002 though the directory serves Fuentelsol from 000001.
        {"ALMFUENTE", "", "Almacén de la Fuente", "000002", "25"},
        // Not forced: the directory's branch, not its 000002.
        {"TALLMONTE", "", "Taller Monteviejo", "000001", "42"},
        {"", "R-MONTE", "Taller Monteviejo", "000001", "42"},
        {"ALMFUENTE", "R-MONTE", "Almacén de la Fuente", "000002", "25"}, // the code wins
        {"NOEXISTE", "", "", "", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Bloques f;
        ASSERT_TRUE(f.activo);
        MessageBoxRecorder cajas;
        f.clave = ClaveDirHab{QString::fromLatin1(c.codigo), QString::fromLatin1(c.referencia)};
        // Focuses the name edit and leaves it empty, so the address can come only from the code or
        // reference in "clave".
        f.escribe(u"bebdNomDes"_s, QString());
        f.pulsa(u"bebdNomDes"_s, Qt::Key_F3);
        EXPECT_EQ(f.campo(u"V_NOM_DES"_s), QString::fromUtf8(c.nombre)) << cajas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), QString::fromLatin1(c.agencia));
        EXPECT_EQ(f.texto(u"edKmsCanDes"_s), QString::fromLatin1(c.kms));
        // Compares the first character with the terminator: an empty expected name means nothing
        // was loaded, and then no notices may be asked for.
        EXPECT_EQ(f.pedidos.contains(u"avisos destinatario"_s), *c.nombre != 0) << "the notices of the address loaded";
        // The last request is the hint for the branch the block ends up with. With an unknown code
        // that is "pista " followed by nothing.
        EXPECT_EQ(f.pedidos.last(), u"pista "_s + QString::fromLatin1(c.agencia));
        if (*c.nombre) {
            // The seeded usual addresses have no province, so this value can't have been copied
            // from the address row.
            EXPECT_EQ(f.campo(u"V_COD_PRO_DES"_s), u"28"_s);
            EXPECT_EQ(f.foco(), u"mdbObs"_s);
        }
    }

    // A reference two addresses share: the list shows just those two, by name.
    Bloques f;
    ASSERT_TRUE(f.activo);
    QStringList vistas;
    // Notes every row the list would show and then places the cursor on LIBCENTRO, the second of
    // them, so that taking the first row by default would fail the checks below.
    f.lista([&](MemTable& t) {
        for (t.first(); !t.eof(); t.next())
            vistas.append(t.value(u"V_COD"_s).toString());
        return t.locate(u"V_COD"_s, core::Variant(u"LIBCENTRO"_s));
    });
    f.clave = ClaveDirHab{QString(), u"R-CENTRO"_s};
    f.escribe(u"bebdNomDes"_s, QString());
    f.pulsa(u"bebdNomDes"_s, Qt::Key_F3);
    EXPECT_EQ(vistas, (QStringList{u"FERRUIZ"_s, u"LIBCENTRO"_s}));
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Librería Centro"_s);
    EXPECT_EQ(f.campo(u"V_PERS_CONTACTO"_s), u"Marta Centeno"_s);
}

TEST(DireccionesFormulario, UsualAddressesNeedTheCustomerOfTheLoginBranch)
{
    // Two ways to be refused: an entry without customer, and one charged to 000002 while the
    // session belongs to 000001.
    for (const bool otraAgencia : {false, true}) {
        SCOPED_TRACE(otraAgencia ? "another charge branch" : "no customer");
        Bloques f;
        ASSERT_TRUE(f.activo);
        if (otraAgencia)
            f.envios().setValue(u"V_COD_AGE_CARGO"_s, u"000002"_s);
        else
            f.envios().setValue(u"V_COD_CLI"_s, QString());
        f.clave = ClaveDirHab{u"ALMFUENTE"_s, QString()};
        bool listada = false;
        // Sets the flag and also accepts a row, so a list opened by mistake would show up both in
        // "listada" and in the street field.
        f.lista([&](MemTable&) { return listada = true; });
        f.escribe(u"bebdNomDes"_s, QString());
        f.pulsa(u"bebdNomDes"_s, Qt::Key_F3);
        f.d->SeleccionaDirHabDestino(false);
        // The third way in, after F3 and the list: "Alma" is long enough and starts the name of a
        // stored address, so only the missing customer or the other branch stops the suggestion.
        f.escribe(u"bebdNomDes"_s, u"Alma"_s);
        EXPECT_FALSE(abierta(BusquedaDirHabituales));
        EXPECT_FALSE(listada);
        EXPECT_EQ(f.campo(u"V_DIR_DES"_s), QString());
        // And nothing is kept: no proposal is made.
        f.d->GrabaDirHabDestinatario(false);
        EXPECT_FALSE(f.pedidos.contains(u"propuesta"_s));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(DireccionesFormulario, TypedNamesSuggestUsualAddressesOrSearchThemByPattern)
{
    Bloques f;
    ASSERT_TRUE(f.activo);
    f.escribe(u"bebdNomDes"_s, u"Tall"_s);
    ASSERT_TRUE(abierta(BusquedaDirHabituales));
    EXPECT_EQ(f.dirHab().filter(), u"V_COD_CLI = '00001'"_s);
    f.pulsa(u"bebdNomDes"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Taller Monteviejo"_s);
    // The address carries 000002 without forcing it, so the branch is the one that serves
    // Monteviejo.
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000001"_s);
    EXPECT_EQ(f.campo(u"V_TLF_DES"_s), u"910020005"_s);

    // Shorter than the drop-down's minimum: a "like" search, loaded when one matches.
    SesionActiva.TamMinBusqAsist = 30;
    // "Almacenes Norte, Parque" would match this pattern too, but it belongs to customer 00011. A
    // single match, which is what loads without asking, depends on the search keeping to customer
    // 00001.
    f.escribe(u"bebdNomDes"_s, u"Almac%"_s);
    f.pulsa(u"bebdNomDes"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Almacén de la Fuente"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), u"000002"_s) << "forced";
    EXPECT_EQ(f.dirHab().filter(), u"V_COD_CLI = '00001'"_s) << "back to the customer";

    // None matches a quoted name: the list of the customer's addresses opens.
    int listada = 0;
    f.lista([&](MemTable& t) {
        ++listada;
        // All four addresses of the customer: the pattern that found nothing must not still be
        // narrowing the list.
        EXPECT_EQ(t.recordCount(), 4);
        return false;
    });
    // The apostrophe has to survive being put into a filter text, where it also delimits strings.
    // As the list returns no pick, the name stays as typed.
    f.escribe(u"bebdNomDes"_s, u"O'Brien"_s);
    f.pulsa(u"bebdNomDes"_s, Qt::Key_Return);
    EXPECT_EQ(listada, 1);
    EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"O'Brien"_s);
}

TEST(DireccionesFormulario, TheListPickResolvesTheBranchOnlyWhenTheLoginBranchChannels)
{
    for (const bool canaliza : {true, false}) {
        SCOPED_TRACE(canaliza ? "channelling" : "not channelling");
        Bloques f(canaliza);
        ASSERT_TRUE(f.activo);
        f.lista([](MemTable& t) { return t.locate(u"V_COD"_s, core::Variant(u"TALLMONTE"_s)); });
        f.d->SeleccionaDirHabDestino(false);
        EXPECT_EQ(f.campo(u"V_NOM_DES"_s), u"Taller Monteviejo"_s);
        EXPECT_EQ(f.campo(u"V_CP_DES"_s), u"28020"_s);
        // When channelling, the town decides and its distance is doubled, 21 to 42. Otherwise the
        // address's own 000002 is taken as it is, though not forced, and the kilometres stay at 0.
        EXPECT_EQ(f.campo(u"V_COD_AGE_DES"_s), canaliza ? u"000001"_s : u"000002"_s);
        EXPECT_EQ(f.texto(u"edKmsCanDes"_s), canaliza ? u"42"_s : u"0"_s);
    }
}

TEST(DireccionesFormulario, AUsualAddressLoadedIntoTheSenderOfASavedEntryKeepsItsBranch)
{
    // Channelling stays on, the saved entry is edited instead of a new one, and the login is a
    // customer's that may send between other cities.
    Bloques f(true, false, true);
    ASSERT_TRUE(f.activo);
    const QString origen = f.campo(u"V_COD_AGE_ORI"_s);
    f.clave = ClaveDirHab{u"ALMFUENTE"_s, QString()};
    f.escribe(u"bebdNomOri"_s, QString());
    f.pulsa(u"bebdNomOri"_s, Qt::Key_F3);
    EXPECT_EQ(f.campo(u"V_NOM_ORI"_s), u"Almacén de la Fuente"_s);
    EXPECT_EQ(f.campo(u"V_DIR_ORI"_s), u"Larga"_s);
    EXPECT_EQ(f.campo(u"V_POB_ORI"_s), u"Fuentelsol"_s);
    EXPECT_EQ(f.campo(u"V_COD_AGE_ORI"_s), origen) << "not even its forced branch";
    // Compares the whole list: since the window was built, nothing but the sender's notices was
    // asked for, neither branch hint nor documents or customs rule.
    EXPECT_EQ(f.pedidos, QStringList{u"avisos remitente"_s});
}

TEST(DireccionesFormulario, AKeptDestinationResolvesNoPostcodeAndEnterMovesOn)
{
    Bloques f;
    ASSERT_TRUE(f.activo);
    // Set after construction, which works because the callback reads it on each call. The same
    // 28001 opens the towns list in the other tests.
    f.conservado = true;
    f.escribe(u"bebdCPDes"_s, u"28001"_s);
    EXPECT_FALSE(abierta(BusquedaPoblacionesCP));
    f.pulsa(u"bebdCPDes"_s, Qt::Key_Return);
    EXPECT_EQ(f.campo(u"V_POB_DES"_s), QString());
    // Enter without a drop-down still has to move on, or the user would be stuck in the postcode
    // of a kept destination.
    EXPECT_NE(f.foco(), u"bebdCPDes"_s);
}
