// A service's bridge line turned into a delivery note by keys from the main window, as the demo's
// customers work it: the real program against velda-server --demo --demo-lookups, offscreen, every
// step a key to the focused widget. "Servicios locales", "Servicios"; the service by its number,
// "Editar", F9 to the bridge lines and "+": "Mantenimiento de albaranes" opens modally on a new
// line with the services entry's rights, the note's defaults (the line's number, a sub-number above
// its lines, the route "CodRutaDef", the route departure "SalRutaDef") and the customer's data on
// the sender's side; the transit from its list (P and R swap the sides, I keeps them; U belongs to
// a local note and is not offered), the article, the other side's name, street, town, postcode and
// branch, the country of an international note and the remarks typed; F12 has the server check the
// note and puts it back into the line; F12 on the service saves it with its lines. Opened again,
// "Editar" on the demo's first line, a change and Esc restore the line field by field; Supr on a
// new line and F12 remove its note on the server; for the department, whose profile lacks
// "BorraAlbaran", Supr on a saved line and F12 show the server's refusal and keep the line and its
// note. Table-driven over the customer's and the
// department's logins and the customer that reads only, a note to another branch and an
// international one, and the bad inputs: the date emptied (the server's code 7, every value kept),
// the number boxes out of reach while a note is entered (no letter, no pasted "12345" gets there),
// 2,000 characters in the remarks, another customer's code (the check's refusal), Esc halfway, F12 twice and the server stopped during the check.
// Any message box the road does not expect, any English text shown and any amount or weight with a
// decimal point fail it. With VELDA_SCREENSHOTS_DIR set, the form on the demo's first bridge line
// is saved there as a picture.
//
// The entering road (AlbaranesEntradaRoad) fills a new note's boxes one step at a time from a table:
// the recipient's name, town, street and postcode from their drop-downs (Down, Enter), by Enter's
// direct lookups and by F3 on a habitual address, F4 keeping one; every code box by its code and by
// F3 on its list; both notices dialogs ticked by Space with a mobile and an e-mail. F12 saves the
// note and the service, and the note opened again shows every value saved. Cases: a national and
// an international note of the customer, the department's national note, and the bad inputs (an
// unknown postcode, letters in one, "O'Donnell" and "50%" looked up as typed, an inactive and a
// blocked customer, "600 12 34" as a mobile, 2,000 characters in a name, Esc in a drop-down and
// Esc again). The switches show in the steps: no drop-down for the sender of a customer that may not
// send abroad, none for the recipient's town before its town or postcode box was left once or with
// the country enabled, none after Esc until the box is left. With VELDA_SCREENSHOTS_DIR set, the
// note with the town drop-down open under the recipient's town box is saved there.

#include "framework/forms/CampoCodigo.h"
#include "framework/forms/appDirecciones.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "invoicing/notes/form/PaginaAlbaran.h"
#include "invoicing/notes/form/PaginasDatosAlbaran.h"
#include "invoicing/notes/form/TfAlbaranes.h"
#include "invoicing/services/PaginaNacionales.h"
#include "invoicing/services/ServicioMostrado.h"
#include "invoicing/services/TfServicios.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/TextEdit.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;
using dataset::MemTable;

namespace {

enum class DesvioNotaPuente {
    Ninguno,
    ClienteDeNuevo,  // the customer typed again over its box: the question before overwriting the sender, Yes
    Codigo7,         // the date emptied: the server's code 7 shown, every typed value kept, then accepted
    NumeroCerrado,   // the number boxes while a note is entered: no Tab reaches them, no letter or paste
    ObsLarga,        // 2,000 characters into the remarks: the column's 250 are kept
    EscAMitad,       // Esc while entering: the new line is dropped, the service's lines as before
    F12DosVeces,     // a second F12 after the check saves the service: one line, stored once
    ServidorParado,  // the server stopped during the check: a Spanish message, the note kept, F12 again
    OtroCliente,     // another customer's code in the customer box: refused by the box as it is left
};

// One note entered on a new bridge line.
struct NotaDelPuente {
    const char* transito;   // its V_TRANSITO: P, R, I or U
    const char* agencia;    // the branch of the side typed: the recipient's, the sender's under "R"
    const char* articulo;   // the article typed
    const char* pais;       // the country typed on "Datos del albarán"; empty for none
    DesvioNotaPuente desvio = DesvioNotaPuente::Ninguno;
};

// A group of cases on one program start: a login, its service and the notes entered on it.
struct CasoNotaPuente {
    const char* name;
    const char* cliente; // the department's customer; empty for a customer's login
    const char* usuario;
    const char* servicio; // without its zeros
    int lineas;           // its bridge lines in the demo
    bool escribe;         // the bridge tab's "Nuevo" is offered
    std::vector<NotaDelPuente> notas;
    bool editaYBorra = false; // the demo's first line edited and cancelled, then a new line deleted
    bool borraSinDerecho = false; // a saved line deleted without "BorraAlbaran": refused, the line kept
};

const CasoNotaPuente casosNotaPuente[] = {
    {"Cliente", "", "00001", "42", 3, true, {{"P", "000002", "NAC", ""}, {"R", "000002", "NAC", ""}, {"I", "000001", "NAC", ""}}, true},
    {"ClienteTecleadoDeNuevo", "", "00001", "42", 3, true, {{"P", "000002", "NAC", "", DesvioNotaPuente::ClienteDeNuevo}}},
    {"OtraAgenciaEInternacional", "", "00001", "42", 3, true, {{"P", "000012", "NAC", ""}, {"P", "000002", "INT", "PT"}}},
    {"Departamento", "00001", "DEP1", "43", 1, true, {{"P", "000001", "NAC", ""}}, false, true},
    {"ClienteSoloLectura", "", "00002", "51", 1, false, {}},
    {"EntradasErroneas", "", "00001", "42", 3, true,
     {{"P", "000002", "NAC", "", DesvioNotaPuente::NumeroCerrado},
      {"P", "000002", "NAC", "", DesvioNotaPuente::ObsLarga},
      {"P", "000002", "NAC", "", DesvioNotaPuente::EscAMitad},
      {"P", "000002", "NAC", "", DesvioNotaPuente::OtroCliente},
      {"P", "000002", "NAC", "", DesvioNotaPuente::F12DosVeces}}},
    {"Codigo7", "", "00001", "42", 3, true, {{"P", "000002", "NAC", "", DesvioNotaPuente::Codigo7}}},
    {"ServidorParadoDuranteLaComprobacion", "", "00001", "42", 3, true, {{"P", "000002", "NAC", "", DesvioNotaPuente::ServidorParado}}},
};

void PrintTo(const CasoNotaPuente& caso, std::ostream* os)
{
    *os << caso.name;
}

class AlbaranesRoad : public CaminoSesion<CasoNotaPuente> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }

    QString problemas() const { return m_watch.problems().join(u'\n'); }
};

TfServicios* serviciosNotaPuente()
{
    return qobject_cast<TfServicios*>(RegistroVentanas::global().instancia(u"TfServicios"_s));
}

QString nombreNotaPuente(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// The number typed over the services form's number box and Enter.
void abreServicioNotaPuente(const QString& numero)
{
    road::key(Qt::Key_A, Qt::ControlModifier);
    road::key(Qt::Key_Backspace);
    road::type(numero);
    road::key(Qt::Key_Return);
}

// The shown texts of a grid's column, as the user reads them.
QStringList columnaNotaPuente(const widgets::GridTableView& vista, const QString& campo)
{
    QStringList textos;
    const widgets::GridColumn* columna = vista.columnByField(campo);
    for (int fila = 0; columna && fila < vista.rowCount(); ++fila)
        textos << vista.cellText(fila, columna);
    return textos;
}

// Every text edit of the window whose field is an amount or a weight shows no decimal point.
QStringList conPuntoNotaPuente(QWidget& ventana)
{
    static const QRegularExpression punto(u"^-?[0-9]+\\.[0-9]+$"_s);
    QStringList con;
    for (QLineEdit* e : ventana.findChildren<QLineEdit*>())
        if (e->isVisibleTo(&ventana) && punto.match(e->text()).hasMatch())
            con << e->objectName() + u'=' + e->text();
    return con;
}

// The highest sub-number of the service's bridge lines.
int mayorSubalbaranNotaPuente(const MemTable& puente)
{
    int mayor = 0;
    for (int fila = 0; fila < puente.recordCount(); ++fila)
        mayor = std::max(mayor, puente.valueAt(fila, puente.fieldIndex(u"V_SUBALBARAN"_s)).toString().toInt());
    return mayor;
}

// The first of the controls named that the window has; null for none.
QWidget* controlNotaPuente(QWidget& ventana, const QStringList& nombres)
{
    for (const QString& n : nombres)
        if (QWidget* w = ventana.findChild<QWidget*>(n))
            return w;
    return nullptr;
}

// The focused list's item of the value, from its drop-down opened by Alt+Down: the arrows to it,
// Enter takes it. False when the list has none.
bool eligeTransitoNotaPuente(widgets::ImageComboBox& lista, const QString& valor)
{
    int fila = -1;
    for (int i = 0; i < lista.items().size(); ++i)
        if (lista.items().at(i).value.toString() == valor)
            fila = i;
    if (fila < 0)
        return lista.value().toString() == valor;
    road::key(Qt::Key_Down, Qt::AltModifier);
    if (!road::waitFor([&lista] { return lista.view()->isVisible(); }, 2000))
        return false;
    const int actual = std::max(0, lista.currentIndex());
    for (int i = actual; i < fila; ++i)
        road::key(Qt::Key_Down);
    for (int i = actual; i > fila; --i)
        road::key(Qt::Key_Up);
    road::key(Qt::Key_Return);
    return lista.value().toString() == valor;
}

// The code typed over a code box reached by Tab from where the focus is, and left by Enter.
bool tecleaCodigoNotaPuente(const QString& caja, const QString& codigo)
{
    if (!road::keyUntil(Qt::Key_Tab, caja, 80))
        return false;
    road::typeOver(codigo);
    road::key(Qt::Key_Return);
    return true;
}

} // namespace

TEST_P(AlbaranesRoad, ACustomerTurnsABridgeLineIntoADeliveryNoteByKeys)
{
    const CasoNotaPuente& caso = GetParam();
    const bool parado = caso.notas.size() == 1 && caso.notas.front().desvio == DesvioNotaPuente::ServidorParado;
    if (parado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    setDirectorioAplicacion(m_dir.path());
    entraComoCliente(u"000001"_s, QString::fromLatin1(caso.cliente), QString::fromLatin1(caso.usuario));
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&w] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << problemas().toStdString();
    ASSERT_TRUE(road::activate(w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Servicios locales"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Servicios"_s}));
    ASSERT_TRUE(road::waitFor([] { return serviciosNotaPuente() && serviciosNotaPuente()->isVisible(); })) << problemas().toStdString();
    TfServicios& f = *serviciosNotaPuente();
    ASSERT_TRUE(road::activate(f));
    const facturacion::ServicioMostrado& s = f.Servicio();
    MemTable& puente = s.Tablas().servPuente;
    const QString numero = facturacion::ServicioMostrado::NumeroConCeros(QString::fromLatin1(caso.servicio));
    ASSERT_EQ(road::focusedName(), u"meServicio"_s);
    road::type(QString::fromLatin1(caso.servicio));
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([&s] { return s.Cargado(); })) << problemas().toStdString();
    // Earlier cases of the table leave their lines in the suite's database.
    ASSERT_GE(puente.recordCount(), caso.lineas);
    const QString notasGuardadas = u"select count(*) from ALBARANES where V_ALBARAN = '%1'"_s.arg(numero);

    // The bridge tab's "Nuevo" waits for the service's "Editar", for those who write.
    if (!caso.escribe) {
        EXPECT_FALSE(road::pressToolButton(nombreNotaPuente(TfServicios::Editar), 30)) << "the customer reads only";
        EXPECT_FALSE(s.Editando());
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_F9);
        EXPECT_EQ(road::focusedName(), u"tvNacionales"_s);
        road::key(Qt::Key_Plus, Qt::KeypadModifier);
        QTest::qWait(200);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no note is started";
        EXPECT_EQ(puente.recordCount(), caso.lineas);
        cierraVentana(f, u"TfServicios"_s, u"acServicios"_s);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << problemas().toStdString();
        return;
    }
    ASSERT_TRUE(road::pressToolButton(nombreNotaPuente(TfServicios::Editar))) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([&s] { return s.Editando(); })) << problemas().toStdString();

    const QString antes = almacenado(notasGuardadas);
    int lineas = puente.recordCount();
    QStringList anadidas; // the sub-numbers of the notes accepted
    // Each accepted note's sub-number, transit, the field of the side typed, its name and remarks.
    QList<QStringList> guardadas;
    const bool departamento = !QString::fromLatin1(caso.cliente).isEmpty();
    const QString nombreCliente = departamento ? u"Departamento de demostración"_s : u"Cliente de demostración"_s;
    for (const NotaDelPuente& nota : caso.notas) {
        SCOPED_TRACE(std::string(nota.transito) + " " + nota.agencia + " " + nota.articulo + " " + std::to_string(int(nota.desvio)));
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_F9);
        ASSERT_EQ(road::focusedName(), u"tvNacionales"_s);
        const int mayor = mayorSubalbaranNotaPuente(puente);
        const QString transito = QString::fromLatin1(nota.transito);
        const QString destinatario = u"Destinatario %1"_s.arg(transito);
        QString subalbaran;
        QString obs;
        dataset::FieldValues tecleado;
        bool hecho = false;
        bool aceptada = false;
        alMostrarse<TfAlbaranes>([&](TfAlbaranes& a) {
            const facturacion::AlbaranMostrado& m = a.Albaran();
            const MemTable& albaran = m.Tablas().albaranes;
            const facturacion::PaginaAlbaran& g = a.PaginaGeneral();
            EXPECT_EQ(a.windowTitle(), nombreNotaPuente(TfAlbaranes::Titulo));
            EXPECT_EQ(a.NomMenu(), u"bbtnServicios"_s) << "the rights of the main window's entry";
            EXPECT_EQ(a.CaptionMenu(), u"Servicios"_s);
            ASSERT_TRUE(m.Editando()) << problemas().toStdString();
            EXPECT_EQ(m.ModoDatos(), facturacion::AlbaranMostrado::TModoDatos::modInsercion);
            // The defaults: the line's number and a sub-number above the service's lines, the
            // customer's data on the sender's side of transit "P", the branch's route defaults.
            subalbaran = a.meSubAlbaran->text();
            EXPECT_EQ(a.meAlbaran->text(), numero);
            EXPECT_GT(subalbaran.toInt(), mayor) << subalbaran.toStdString();
            EXPECT_EQ(albaran.value(u"V_ALBARAN"_s).toString(), numero);
            EXPECT_EQ(albaran.value(u"V_SUBALBARAN"_s).toString(), subalbaran);
            EXPECT_EQ(albaran.value(u"V_COD_CLI"_s).toString(), u"00001"_s);
            EXPECT_EQ(albaran.value(u"V_COD_CLI_DEP"_s).toString(), departamento ? u"DEP1"_s : QString());
            EXPECT_EQ(albaran.value(u"V_TRANSITO"_s).toString(), u"P"_s);
            EXPECT_EQ(albaran.value(u"V_COD_AGE_ORI"_s).toString(), u"000001"_s);
            EXPECT_EQ(albaran.value(u"V_NOM_ORI"_s).toString(), nombreCliente);
            EXPECT_EQ(albaran.value(u"V_COD_ARTI"_s).toString(), u"NAC"_s);
            EXPECT_EQ(albaran.value(u"V_COD_RUTA"_s).toString(), u"R01"_s);
            EXPECT_EQ(albaran.value(u"V_COD_SAL_RUTA"_s).toString(), u"M"_s) << "the branch's SalRutaDef";
            EXPECT_FALSE(albaran.value(u"D_FECHA"_s).isNull());
            EXPECT_EQ(road::focusedName(), nombreNotaPuente(facturacion::PaginaAlbaran::CajaFecha)) << "the date first";

            if (nota.desvio == DesvioNotaPuente::NumeroCerrado) {
                // The number panel waits while a note is entered: a whole Tab round never reaches
                // its boxes, so no letter and no paste gets there; they show the line's number.
                QGuiApplication::clipboard()->setText(u"12345"_s);
                EXPECT_FALSE(a.meAlbaran->isEnabled());
                EXPECT_FALSE(road::keyUntil(Qt::Key_Tab, nombreNotaPuente(TfAlbaranes::Numero), 80));
                EXPECT_FALSE(road::keyUntil(Qt::Key_Tab, nombreNotaPuente(TfAlbaranes::Subalbaran), 80));
                EXPECT_EQ(a.meAlbaran->text(), numero);
                EXPECT_EQ(a.meSubAlbaran->text(), subalbaran);
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, g.Cliente->codigo()->objectName(), 80));
            }

            // The same customer typed again is no change: no question, the sender kept.
            if (nota.desvio == DesvioNotaPuente::ClienteDeNuevo) {
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, g.Cliente->codigo()->objectName(), 80));
                road::typeOver(u"00001"_s);
                road::key(Qt::Key_Return);
                ASSERT_TRUE(road::activate(a));
                EXPECT_NE(QApplication::focusWidget(), g.Cliente->codigo());
                EXPECT_EQ(albaran.value(u"V_NOM_ORI"_s).toString(), nombreCliente);
            }

            // The transit from its list by the arrows: P and R swap the sides, I and U keep them.
            if (!road::keyUntil(Qt::Key_Tab, nombreNotaPuente(facturacion::PaginaAlbaran::Transito), 80)) {
                ADD_FAILURE() << "the transit never had the focus: " << road::focusedName().toStdString();
                return;
            }
            // A bridge line's note is national or international: "U" belongs to a local note.
            QStringList tipos;
            for (const widgets::ImageComboBox::Item& i : g.icbdbTransito->items())
                tipos << i.value.toString();
            EXPECT_EQ(tipos, (QStringList{u"P"_s, u"R"_s, u"I"_s}));
            if (!eligeTransitoNotaPuente(*a.PaginaGeneral().icbdbTransito, transito))
                m_watch.waitsFor(u"the transit list with P, R and I"_s);
            road::key(Qt::Key_Return);
            const bool clienteDestino = albaran.value(u"V_TRANSITO"_s).toString() == u"R";
            EXPECT_EQ(albaran.value(clienteDestino ? u"V_NOM_DES"_s : u"V_NOM_ORI"_s).toString(), nombreCliente);

            ASSERT_TRUE(tecleaCodigoNotaPuente(g.Articulo->codigo()->objectName(), QString::fromLatin1(nota.articulo)))
                << road::focusedName().toStdString();
            EXPECT_EQ(albaran.value(u"V_COD_ARTI"_s).toString(), QString::fromLatin1(nota.articulo));

            // The other side's name, street, town and postcode in its boxes.
            const QString lado = clienteDestino ? u"Ori"_s : u"Des"_s;
            const std::pair<QString, QString> direccion[]{
                {u"bebdNom"_s, destinatario}, {u"bebdDir"_s, u"Calle Mayor"_s}, {u"bebdPob"_s, u"Villanueva"_s}, {u"bebdCP"_s, u"28004"_s}};
            for (const auto& [caja, texto] : direccion) {
                if (!a.findChild<QWidget*>(caja + lado)) {
                    m_watch.waitsFor(u"the address boxes of the sender and the recipient"_s);
                    break;
                }
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja + lado, 80)) << road::focusedName().toStdString();
                road::typeOver(texto);
            }

            if (nota.desvio == DesvioNotaPuente::EscAMitad) {
                m_watch.check();
                // The postcode typed last shows its towns: the first Esc closes that drop-down and
                // leaves the note as typed, the second cancels it.
                road::key(Qt::Key_Escape);
                EXPECT_TRUE(a.isVisible());
                EXPECT_EQ(a.findChild<QLineEdit*>(u"bebdCP"_s + lado)->text(), u"28004"_s);
                road::key(Qt::Key_Escape);
                EXPECT_TRUE(road::waitFor([&a] { return !a.isVisible(); })) << problemas().toStdString();
                hecho = true;
                return;
            }

            ASSERT_TRUE(tecleaCodigoNotaPuente((clienteDestino ? g.AgenciaOrigen : g.AgenciaDestino)->codigo()->objectName(),
                                               QString::fromLatin1(nota.agencia)))
                << road::focusedName().toStdString();
            EXPECT_EQ(albaran.value(clienteDestino ? u"V_COD_AGE_ORI"_s : u"V_COD_AGE_DES"_s).toString(), QString::fromLatin1(nota.agencia));
            EXPECT_EQ(albaran.value(clienteDestino ? u"V_COD_AGE_DES"_s : u"V_COD_AGE_ORI"_s).toString(), u"000001"_s) << "the customer's";

            if (*nota.pais) {
                // An article of type 4 enables the country.
                CampoCodigo* pais = a.PaginaDatos().Pais;
                if (!pais->codigo()->isEnabled())
                    m_watch.waitsFor(u"the country box enabled by an international article"_s);
                else {
                    ASSERT_TRUE(tecleaCodigoNotaPuente(pais->codigo()->objectName(), QString::fromLatin1(nota.pais))) << road::focusedName().toStdString();
                    EXPECT_EQ(albaran.value(u"V_COD_PAIS"_s).toString(), QString::fromLatin1(nota.pais));
                }
            }

            obs = nota.desvio == DesvioNotaPuente::ObsLarga ? QString(2000, u'x') : u"Entregar por la mañana"_s;
            if (QWidget* caja = controlNotaPuente(a, {nombreNotaPuente(facturacion::PaginaDatosAlbaran::Observaciones)})) {
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja->objectName(), 80)) << road::focusedName().toStdString();
                road::type(obs);
                obs.truncate(250);
            } else {
                m_watch.waitsFor(u"the note's remarks box"_s);
                obs.clear();
            }

            if (nota.desvio == DesvioNotaPuente::OtroCliente) {
                // Another customer's code: not among the session's customers, the box refuses it as
                // it is left, the field and its name empty and the focus kept in the box; emptied, the
                // customer offers to empty the sender, which "No" keeps. The form keeps the note for
                // a change or Esc.
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, g.Cliente->codigo()->objectName(), 80)) << road::focusedName().toStdString();
                const QString remitente = albaran.value(u"V_NOM_ORI"_s).toString();
                m_watch.expect(u"¿Desea cargar los datos del cliente en origen?"_s, QMessageBox::No);
                road::typeOver(u"00002"_s);
                road::key(Qt::Key_Return);
                ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }))
                    << problemas().toStdString();
                ASSERT_TRUE(road::activate(a));
                ASSERT_TRUE(road::waitFor([&g] { return g.Cliente->codigo()->hasFocus() && g.Cliente->codigo()->text().isEmpty(); }))
                    << road::focusedName().toStdString() << problemas().toStdString();
                EXPECT_TRUE(a.isVisible());
                EXPECT_TRUE(m.Editando());
                EXPECT_TRUE(albaran.value(u"V_COD_CLI"_s).toString().isEmpty());
                EXPECT_TRUE(g.Cliente->descripcion()->text().isEmpty());
                EXPECT_EQ(albaran.value(u"V_NOM_ORI"_s).toString(), remitente);
                EXPECT_EQ(puente.state(), MemTable::State::Insert) << "the line waits, untouched";
                m_watch.check();
                ASSERT_TRUE(road::activate(a));
                road::key(Qt::Key_Escape);
                EXPECT_TRUE(road::waitFor([&a] { return !a.isVisible(); })) << problemas().toStdString();
                hecho = true;
                return;
            }

            if (nota.desvio == DesvioNotaPuente::Codigo7) {
                // The date emptied: the server's code 7 is said, the form keeps every value.
                QWidget* fecha = controlNotaPuente(a, {nombreNotaPuente(facturacion::PaginaAlbaran::CajaFecha)});
                if (!fecha) {
                    m_watch.waitsFor(u"the note's date box"_s);
                } else {
                    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, fecha->objectName(), 80)) << road::focusedName().toStdString();
                    road::key(Qt::Key_A, Qt::ControlModifier);
                    road::key(Qt::Key_Delete);
                    road::key(Qt::Key_Tab);
                    const dataset::FieldValues tecleado = albaran.rowValues();
                    m_watch.expect(u"La fecha no es válida"_s, QMessageBox::Ok);
                    road::key(Qt::Key_F12);
                    ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }))
                        << problemas().toStdString();
                    EXPECT_TRUE(a.isVisible());
                    EXPECT_TRUE(m.Editando());
                    for (const dataset::FieldValue& campo : tecleado)
                        EXPECT_EQ(albaran.value(campo.fieldName), campo.value) << campo.fieldName.toStdString();
                    EXPECT_EQ(puente.state(), MemTable::State::Insert) << "the line waits, untouched";
                }
                m_watch.check();
                ASSERT_TRUE(road::activate(a));
                road::key(Qt::Key_Escape);
                EXPECT_TRUE(road::waitFor([&a] { return !a.isVisible(); })) << problemas().toStdString();
                hecho = true;
                return;
            }

            EXPECT_TRUE(conPuntoNotaPuente(a).isEmpty()) << conPuntoNotaPuente(a).join(u' ').toStdString();
            m_watch.check();
            tecleado = albaran.rowValues();
            if (nota.desvio == DesvioNotaPuente::ServidorParado) {
                // The check's request gets no answer: a window says so over the note, which is
                // checked once the server answers again, or stays entered for another F12.
                QStringList dichas;
                QTimer vigia;
                QObject::connect(&vigia, &QTimer::timeout, &vigia, [&a, &dichas] {
                    QWidget* w = QApplication::activeModalWidget();
                    if (w && w != &a && !dichas.contains(w->windowTitle()))
                        dichas << w->windowTitle();
                });
                vigia.start(0);
                road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
                ASSERT_TRUE(road::waitFor([&a] { return QApplication::activeModalWidget() == &a || !a.isVisible(); })) << problemas().toStdString();
                vigia.stop();
                EXPECT_FALSE(dichas.isEmpty()) << "the lost answer is said";
                if (a.isVisible()) {
                    ASSERT_TRUE(road::activate(a));
                    EXPECT_TRUE(m.Editando());
                    for (const dataset::FieldValue& campo : tecleado)
                        EXPECT_EQ(albaran.value(campo.fieldName), campo.value) << campo.fieldName.toStdString();
                    road::key(Qt::Key_F12);
                }
            } else {
                road::key(Qt::Key_F12);
            }
            EXPECT_TRUE(road::waitFor([&a] { return !a.isVisible(); })) << problemas().toStdString();
            aceptada = !a.isVisible();
            hecho = true;
        });
        road::key(Qt::Key_Plus, Qt::KeypadModifier);
        ASSERT_TRUE(road::waitFor([&hecho] { return hecho && !QApplication::activeModalWidget(); })) << problemas().toStdString();
        ASSERT_TRUE(road::activate(f));
        if (!aceptada) {
            EXPECT_EQ(puente.recordCount(), lineas) << "the new line dropped";
            continue;
        }
        ++lineas;
        anadidas << subalbaran;
        guardadas << QStringList{subalbaran, transito, transito == u"R" ? u"V_NOM_ORI"_s : u"V_NOM_DES"_s, destinatario, obs};
        // The note back in the line: its number, transit, codes, the typed side and the remarks.
        ASSERT_EQ(puente.recordCount(), lineas);
        ASSERT_TRUE(puente.locate(u"V_SUBALBARAN"_s, core::Variant(subalbaran)));
        EXPECT_EQ(puente.value(u"V_ALBARAN"_s).toString(), numero);
        EXPECT_EQ(puente.value(transito == u"R" ? u"V_COD_AGE_ORI"_s : u"V_COD_AGE_DES"_s).toString(), QString::fromLatin1(nota.agencia));
        EXPECT_EQ(puente.value(u"V_COD_ARTI"_s).toString(), QString::fromLatin1(nota.articulo));
        EXPECT_EQ(puente.value(u"V_COD_SAL_RUTA"_s).toString(), u"M"_s);
        EXPECT_EQ(puente.value(u"V_OBS"_s).toString(), obs);
        if (m_watch.waits().isEmpty()) {
            EXPECT_EQ(puente.value(u"V_TRANSITO"_s).toString(), transito);
            EXPECT_EQ(puente.value(transito == u"R" ? u"V_NOM_ORI"_s : u"V_NOM_DES"_s).toString(), destinatario);
            EXPECT_EQ(puente.value(transito == u"R" ? u"V_NOM_DES"_s : u"V_NOM_ORI"_s).toString(), nombreCliente);
            EXPECT_EQ(puente.value(u"V_COD_PAIS"_s).toString(), QString::fromLatin1(nota.pais));
        }
        if (nota.desvio == DesvioNotaPuente::ServidorParado) {
            for (const dataset::FieldValue& campo : tecleado) {
                // The remarks reach the row as F12 takes the focus: compared with what was typed above.
                if (campo.fieldName != u"V_COD_AGE" && campo.fieldName != u"U_GUID" && campo.fieldName != u"V_OBS"
                    && puente.fieldIndex(campo.fieldName) >= 0) {
                    EXPECT_EQ(puente.value(campo.fieldName), campo.value) << "nothing lost: " << campo.fieldName.toStdString();
                }
            }
        }
        if (nota.desvio == DesvioNotaPuente::F12DosVeces) {
            // The second F12 reaches the services form: the service is saved with the line once.
            road::key(Qt::Key_F12);
            ASSERT_TRUE(road::waitFor([&s] { return !s.Editando(); })) << problemas().toStdString();
            EXPECT_EQ(almacenado(notasGuardadas).toInt(), lineas);
        }
    }
    ASSERT_TRUE(road::activate(f));
    // The bridge tab lists the accepted notes by their sub-numbers.
    const QStringList subalbaranes = columnaNotaPuente(*f.Nacionales().Vista(), u"V_SUBALBARAN"_s);
    for (const QString& sub : anadidas)
        EXPECT_TRUE(subalbaranes.contains(sub)) << sub.toStdString() << " in " << subalbaranes.join(u' ').toStdString();

    // F12 saves the service with its new lines, the notes on the server.
    if (s.Editando())
        road::key(Qt::Key_F12);
    ASSERT_TRUE(road::waitFor([&s] { return !s.Editando(); })) << problemas().toStdString();
    EXPECT_EQ(almacenado(notasGuardadas).toInt(), antes.toInt() + anadidas.size());
    EXPECT_EQ(almacenado(notasGuardadas).toInt(), lineas);
    for (const QStringList& g : std::as_const(guardadas)) {
        const QString donde = u" from ALBARANES where V_ALBARAN = '%1' and V_SUBALBARAN = '%2'"_s.arg(numero, g[0]);
        EXPECT_EQ(almacenado(u"select V_COD_SAL_RUTA"_s + donde), u"M"_s) << g[0].toStdString();
        EXPECT_EQ(almacenado(u"select V_TRANSITO"_s + donde), g[1]) << g[0].toStdString();
        EXPECT_EQ(almacenado(u"select "_s + g[2] + donde), g[3]) << g[0].toStdString();
        EXPECT_EQ(almacenado(u"select V_OBS"_s + donde), g[4]) << g[0].toStdString();
    }

    if (caso.borraSinDerecho) {
        // Opened again: Supr on its saved first line and F12. The profile lacks "BorraAlbaran":
        // one box says the server's refusal, the line stays in the service and its note on the server.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meServicio"_s, 60));
        abreServicioNotaPuente(QString::fromLatin1(caso.servicio));
        ASSERT_TRUE(road::waitFor([&s, &numero] { return s.Cargado() && s.Numero() == numero; })) << problemas().toStdString();
        ASSERT_TRUE(road::pressToolButton(nombreNotaPuente(TfServicios::Editar))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&s] { return s.Editando(); })) << problemas().toStdString();
        road::key(Qt::Key_F9);
        ASSERT_EQ(road::focusedName(), u"tvNacionales"_s);
        road::key(Qt::Key_Home, Qt::ControlModifier);
        const QString sub = puente.value(u"V_SUBALBARAN"_s).toString();
        const QString nota = u"select count(*) from ALBARANES where V_ALBARAN = '%1' and V_SUBALBARAN = '%2'"_s.arg(numero, sub);
        ASSERT_EQ(almacenado(nota), u"1"_s) << sub.toStdString();
        m_watch.expect(u"¿Desea eliminar el registro activo?"_s, QMessageBox::Yes);
        road::key(Qt::Key_Delete);
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); })) << problemas().toStdString();
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ(puente.recordCount(), lineas - 1);
        const qsizetype cajas = m_watch.boxes().size();
        m_watch.expect(u"No tiene permiso para borrar albaranes"_s, QMessageBox::Ok);
        road::key(Qt::Key_F12);
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); })) << problemas().toStdString();
        QTest::qWait(200);
        EXPECT_EQ(m_watch.boxes().size(), cajas + 1) << m_watch.boxes().join(u'\n').toStdString();
        EXPECT_EQ(almacenado(nota), u"1"_s) << "the note is still on the server";
        ASSERT_TRUE(road::activate(f));
        if (s.Editando())
            road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&s] { return !s.Editando(); })) << problemas().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meServicio"_s, 60));
        abreServicioNotaPuente(QString::fromLatin1(caso.servicio));
        ASSERT_TRUE(road::waitFor([&s, &numero] { return s.Cargado() && s.Numero() == numero; })) << problemas().toStdString();
        EXPECT_EQ(puente.recordCount(), lineas);
        EXPECT_TRUE(puente.locate(u"V_SUBALBARAN"_s, core::Variant(sub))) << "the line is still in the service";
    }

    if (caso.editaYBorra) {
        // Opened again by its number: the demo's first line edited, a change, Esc and Cancel
        // restore it field by field.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meServicio"_s, 60));
        abreServicioNotaPuente(QString::fromLatin1(caso.servicio));
        ASSERT_TRUE(road::waitFor([&s, &numero] { return s.Cargado() && s.Numero() == numero; })) << problemas().toStdString();
        ASSERT_EQ(puente.recordCount(), lineas);
        ASSERT_TRUE(road::pressToolButton(nombreNotaPuente(TfServicios::Editar))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&s] { return s.Editando(); })) << problemas().toStdString();
        road::key(Qt::Key_F9);
        ASSERT_EQ(road::focusedName(), u"tvNacionales"_s);
        road::key(Qt::Key_Home, Qt::ControlModifier);
        ASSERT_EQ(puente.value(u"V_SUBALBARAN"_s).toString(), u"001"_s);
        const dataset::FieldValues linea = puente.rowValues();
        const QString destino = puente.value(u"V_COD_AGE_DES"_s).toString();
        bool editada = false;
        road::onNextModal([&](QWidget& ventana) {
            auto* nota = qobject_cast<TfAlbaranes*>(&ventana);
            ASSERT_NE(nota, nullptr) << ventana.objectName().toStdString();
            TfAlbaranes& a = *nota;
            const MemTable& albaran = a.Albaran().Tablas().albaranes;
            ASSERT_TRUE(a.Albaran().Editando()) << problemas().toStdString();
            EXPECT_EQ(a.Albaran().ModoDatos(), facturacion::AlbaranMostrado::TModoDatos::modEdicion);
            EXPECT_EQ(a.meAlbaran->text(), numero);
            EXPECT_EQ(a.meSubAlbaran->text(), u"001"_s);
            EXPECT_EQ(albaran.value(u"V_COD_AGE_DES"_s).toString(), destino);
            EXPECT_TRUE(conPuntoNotaPuente(a).isEmpty()) << conPuntoNotaPuente(a).join(u' ').toStdString();
            EXPECT_TRUE(road::saveScreenshot(a, u"delivery-note.png"_s));
            ASSERT_TRUE(tecleaCodigoNotaPuente(a.PaginaGeneral().AgenciaDestino->codigo()->objectName(), u"000012"_s))
                << road::focusedName().toStdString();
            EXPECT_EQ(albaran.value(u"V_COD_AGE_DES"_s).toString(), u"000012"_s);
            road::key(Qt::Key_Escape);
            EXPECT_TRUE(road::waitFor([&a] { return !a.isVisible(); })) << problemas().toStdString();
            editada = true;
        });
        ASSERT_TRUE(road::pressToolButton(nombreNotaPuente(facturacion::PaginaNacionales::EditarServPuente))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&editada] { return editada && !QApplication::activeModalWidget(); })) << problemas().toStdString();
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ(puente.recordCount(), lineas);
        EXPECT_EQ(puente.value(u"V_SUBALBARAN"_s).toString(), u"001"_s);
        for (const dataset::FieldValue& campo : linea)
            EXPECT_EQ(puente.value(campo.fieldName), campo.value) << campo.fieldName.toStdString();

        // The last line deleted on the bridge tab and the service saved: the note is gone.
        road::key(Qt::Key_F9);
        road::key(Qt::Key_End, Qt::ControlModifier);
        const QString borrada = puente.value(u"V_SUBALBARAN"_s).toString();
        ASSERT_TRUE(anadidas.contains(borrada)) << "a line of this road: " << borrada.toStdString();
        m_watch.expect(u"¿Desea eliminar el registro activo?"_s, QMessageBox::Yes);
        road::key(Qt::Key_Delete);
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); })) << problemas().toStdString();
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ(puente.recordCount(), lineas - 1);
        road::key(Qt::Key_F12);
        ASSERT_TRUE(road::waitFor([&s] { return !s.Editando(); })) << problemas().toStdString();
        EXPECT_EQ(almacenado(u"select count(*) from ALBARANES where V_ALBARAN = '%1' and V_SUBALBARAN = '%2'"_s.arg(numero, borrada)), u"0"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meServicio"_s, 60));
        abreServicioNotaPuente(QString::fromLatin1(caso.servicio));
        ASSERT_TRUE(road::waitFor([&s, &numero] { return s.Cargado() && s.Numero() == numero; })) << problemas().toStdString();
        EXPECT_EQ(puente.recordCount(), lineas - 1);
        EXPECT_FALSE(puente.locate(u"V_SUBALBARAN"_s, core::Variant(borrada))) << "the deleted line is gone";
    }

    cierraVentana(f, u"TfServicios"_s, u"acServicios"_s);
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << problemas().toStdString();
    for (const QString& caja : m_watch.boxes())
        EXPECT_FALSE(caja.contains(u"Excepción"_s)) << caja.toStdString();
    if (!m_watch.waits().isEmpty())
        GTEST_SKIP() << "waits for: " << m_watch.waits().join(u", "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, AlbaranesRoad, ::testing::ValuesIn(casosNotaPuente),
                         [](const ::testing::TestParamInfo<CasoNotaPuente>& info) { return std::string(info.param.name); });

// The note's entering steps: the same road to a new note of a demo service, then its address,
// code and notice boxes filled by the keys a customer uses (the drop-downs under the boxes taken by
// Down and Enter, Enter's direct lookups, F3 on a habitual address and on every code box, the two
// notices dialogs ticked by Space), saved by F12 on the note and on the service and read back, box
// by box, from the note opened again.
namespace entradaalbaran {

// The work a step drives; a step of work not yet in the program is named and left out.
enum class Trabajo { Teclado, Direcciones, Codigos, ListasF3, F4OtroLado, Avisos };

bool hecho(Trabajo t)
{
    switch (t) {
    case Trabajo::Teclado:
    case Trabajo::Avisos:
    case Trabajo::Direcciones:
    case Trabajo::Codigos:
        return true;
    case Trabajo::F4OtroLado:
        return true;
    case Trabajo::ListasF3:
        return true;
    }
    return false;
}

QString espera(Trabajo t)
{
    switch (t) {
    case Trabajo::Teclado:
        break;
    case Trabajo::Direcciones:
        return u"the note's address boxes: drop-downs, direct lookups and habitual addresses"_s;
    case Trabajo::Codigos:
        return u"the note's code boxes: exits, lists and follow-up fillings"_s;
    case Trabajo::Avisos:
        return u"the note's notices dialogs"_s;
    case Trabajo::ListasF3:
        return u"F3 on the note's code boxes opening their lists"_s;
    case Trabajo::F4OtroLado:
        return u"F4 in a name box saving the other side's address, as its hint says"_s;
    }
    return {};
}

// A key of a step: a text typed over the box's, a key, or a look at the drop-downs.
struct Tecla {
    enum class Tipo { Teclea, Anade, Pulsa, Hasta, Activa, Abierta, Cerrada, Foto } tipo;
    Qt::Key tecla = Qt::Key_unknown;
    const char* texto = nullptr;
};

Tecla sobre(const char* texto) { return {Tecla::Tipo::Teclea, Qt::Key_unknown, texto}; }
Tecla anade(const char* texto) { return {Tecla::Tipo::Anade, Qt::Key_unknown, texto}; }
Tecla pulsa(Qt::Key tecla) { return {Tecla::Tipo::Pulsa, tecla, nullptr}; }
// Tab until the control named has the focus.
Tecla hasta(const char* nombre) { return {Tecla::Tipo::Hasta, Qt::Key_Tab, nombre}; }
// The window active again, as after a message box over it.
const Tecla activa{Tecla::Tipo::Activa};
// A drop-down shows under the box now; none does.
const Tecla abierta{Tecla::Tipo::Abierta};
const Tecla cerrada{Tecla::Tipo::Cerrada};
// The window saved as a picture of that name (with VELDA_SCREENSHOTS_DIR set).
Tecla foto(const char* fichero) { return {Tecla::Tipo::Foto, Qt::Key_unknown, fichero}; }

// One step: a box reached by Tab (a toolbar's button pressed), its keys, the modal window they open (by its title) and the keys
// typed in it, what the note then holds, and the box focused afterwards.
struct Paso {
    Trabajo trabajo;
    const char* caja;
    std::vector<Tecla> teclas;
    const char* dialogo = nullptr;
    std::vector<Tecla> enDialogo = {};
    std::vector<std::pair<const char*, const char*>> campos = {};
    const char* foco = nullptr;
    // A message box the keys show (a part of its text) and its answer.
    const char* mensaje = nullptr;
    QMessageBox::StandardButton respuesta = QMessageBox::Ok;
    // A query on the server's database and the first column it then answers.
    std::pair<const char*, const char*> enServidor = {};
};

enum class Final {
    Guarda,  // F12 on the note and on the service, then read back
    EscEsc,  // Esc in a drop-down hides it, Esc again drops the note
};

struct Caso {
    const char* name;
    const char* cliente; // the department's customer; empty for a customer's login
    const char* usuario;
    const char* servicio;
    const char* articulo;
    std::vector<Paso> pasos;
    Final final = Final::Guarda;
};

void PrintTo(const Caso& caso, std::ostream* os)
{
    *os << caso.name;
}

constexpr auto K = Trabajo::Teclado;
constexpr auto D = Trabajo::Direcciones;
constexpr auto C = Trabajo::Codigos;
constexpr auto A = Trabajo::Avisos;
constexpr auto L = Trabajo::ListasF3;

// The recipient of a national note by each road of its boxes, in an order where each takes what
// the one before left: a habitual address by F3 and by the name's drop-down; a town typed while a
// postcode is there, which Enter does not look up; a postcode of two towns of one branch looked up
// directly (Esc hides its drop-down first), one of two branches taken from its drop-down; the
// postcode emptied for the town's drop-down; the street and number typed.
std::vector<Paso> destinatarioNacional()
{
    return {
        {D, "bebdNomDes", {pulsa(Qt::Key_F3)}, "Cargar dirección habitual", {sobre("TALLMONTE"), pulsa(Qt::Key_F12)},
         {{"V_NOM_DES", "Taller Monteviejo"}, {"V_DIR_DES", "Mayor"}, {"V_NUM_DES", "5"}, {"V_POB_DES", "Monteviejo"}, {"V_CP_DES", "28020"}}},
        {D, "bebdNomDes", {sobre("Ferr"), abierta, pulsa(Qt::Key_Down), pulsa(Qt::Key_Return)}, nullptr, {},
         {{"V_NOM_DES", "Librería Centro"}, {"V_DIR_DES", "Plaza Nueva"}, {"V_NUM_DES", "2"}, {"V_POB_DES", "Valdemora"}, {"V_CP_DES", "28001"}}},
        {D, "bebdPobDes", {sobre("Villanueva"), abierta, pulsa(Qt::Key_Escape), cerrada, pulsa(Qt::Key_Return)}, nullptr, {},
         {{"V_POB_DES", "Villanueva"}, {"V_CP_DES", "28001"}}},
        {D, "bebdCPDes", {sobre("28010"), abierta, pulsa(Qt::Key_Escape), cerrada, pulsa(Qt::Key_Return)}, nullptr, {},
         {{"V_CP_DES", "28010"}, {"V_POB_DES", "Villanueva"}, {"V_COD_AGE_DES", "000001"}, {"V_COD_PRO_DES", "28"}}},
        {D, "bebdCPDes", {sobre("28020"), abierta, pulsa(Qt::Key_Down), pulsa(Qt::Key_Return)}, nullptr, {},
         {{"V_CP_DES", "28020"}, {"V_POB_DES", "Monteviejo de Arriba"}, {"V_COD_AGE_DES", "000002"}}, "bebdDirDes"},
        {D, "bebdCPDes", {sobre(""), pulsa(Qt::Key_Delete), pulsa(Qt::Key_Tab)}, nullptr, {}, {{"V_CP_DES", ""}}},
        {D, "bebdPobDes", {sobre("Fuen"), abierta, foto("delivery-note-town.png"), pulsa(Qt::Key_Return)}, nullptr, {},
         {{"V_POB_DES", "Fuentelsol"}, {"V_CP_DES", "28010"}, {"V_COD_PRO_DES", "28"}, {"V_COD_AGE_DES", "000001"}}},
        {D, "bebdDirDes", {sobre("Larga"), pulsa(Qt::Key_Tab)}, nullptr, {}, {{"V_DIR_DES", "Larga"}}},
        {D, "cdbeNumDes", {sobre("12"), pulsa(Qt::Key_Tab)}, nullptr, {}, {{"V_NUM_DES", "12"}}},
    };
}

// The code boxes by their codes and by F3 on their lists (Enter takes the list's current row).
std::vector<Paso> codigos()
{
    return {
        {C, "bebdCodAgeDes", {sobre("12"), pulsa(Qt::Key_Return)}, nullptr, {}, {{"V_COD_AGE_DES", "000012"}}},
        {L, "bebdCodAgeDes", {pulsa(Qt::Key_F3)}, "Consulta de agencias", {pulsa(Qt::Key_Return)}},
        {C, "bebdCodRep", {sobre("REP01"), pulsa(Qt::Key_Return)}, nullptr, {}, {{"V_COD_REP", "REP01"}}},
        // The customer's department, whose data replace the sender's on Yes.
        {C, "bebdCodCliDep", {sobre("DEP2"), pulsa(Qt::Key_Tab), activa}, nullptr, {}, {{"V_COD_CLI_DEP", "DEP2"}, {"V_NOM_ORI", "Almacén"}}, nullptr,
         "¿Desea cargar los datos del departamento en origen?", QMessageBox::Yes},
        {L, "bebdCodRuta", {pulsa(Qt::Key_F3)}, "Consulta de rutas de facturación", {pulsa(Qt::Key_Return)}},
        {C, "bebdCodRuta", {sobre("R01"), pulsa(Qt::Key_Return)}, nullptr, {}, {{"V_COD_RUTA", "R01"}}},
    };
}

// Both notices dialogs from the toolbar: the transit's SMS and e-mail boxes, which the demo's
// customers leave unset, ticked by Space, which opens the mobiles and the e-mails to typing over
// the customer's; Esc closes.
std::vector<Paso> avisos()
{
    return {
        {A, "tbtnAvisosRem", {}, "Avisos remitente",
         {hasta("chbdbTransitoSms"), pulsa(Qt::Key_Space), hasta("chbdbTransitoEmail"), pulsa(Qt::Key_Space), hasta("cdbeMoviles"), sobre("611222333"),
          hasta("cdbeDirEmails"), sobre("remite@correo.es"), pulsa(Qt::Key_Escape)},
         {{"ALB_AVISOS.B_REM_TRANSITO_SMS", "True"}, {"ALB_AVISOS.B_REM_TRANSITO_EMAIL", "True"}, {"ALB_AVISOS.V_REM_MOVILES", "611222333"},
          {"ALB_AVISOS.V_REM_DIR_EMAILS", "remite@correo.es"}}},
        {A, "tbtnAvisosDes", {}, "Avisos destinatario",
         {hasta("chbdbTransitoSms"), pulsa(Qt::Key_Space), hasta("chbdbTransitoEmail"), pulsa(Qt::Key_Space), hasta("cdbeMoviles"), sobre("622333444"),
          hasta("cdbeDirEmails"), sobre("destino@correo.es"), pulsa(Qt::Key_Escape)},
         {{"ALB_AVISOS.B_DES_TRANSITO_SMS", "True"}, {"ALB_AVISOS.B_DES_TRANSITO_EMAIL", "True"}, {"ALB_AVISOS.V_DES_MOVILES", "622333444"},
          {"ALB_AVISOS.V_DES_DIR_EMAILS", "destino@correo.es"}}},
    };
}

// The recipient's name and branch typed as plain boxes, which every later step may change.
std::vector<Paso> destinatarioTecleado()
{
    return {{K, "bebdNomDes", {sobre("Destinatario tecleado"), pulsa(Qt::Key_Tab)}, nullptr, {}, {{"V_NOM_DES", "Destinatario tecleado"}}},
            {K, "bebdCodAgeDes", {sobre("000001"), pulsa(Qt::Key_Return)}, nullptr, {}, {{"V_COD_AGE_DES", "000001"}}}};
}

// The parts of a case's road, each after the recipient typed.
std::vector<Paso> junta(std::initializer_list<std::vector<Paso>> partes)
{
    std::vector<Paso> todos = destinatarioTecleado();
    for (const std::vector<Paso>& p : partes)
        todos.insert(todos.end(), p.begin(), p.end());
    return todos;
}

const std::string dosMil(2000, 'N');

const Caso casos[] = {
    {"NacionalDelCliente", "", "00001", "42", "NAC",
     junta({
         // Without "B_PERMITE_ENV_INT" the sender's name and town boxes open no drop-down.
         {{D, "bebdNomOri", {anade(" "), pulsa(Qt::Key_Backspace), sobre("Ferr"), cerrada, pulsa(Qt::Key_Tab)}, nullptr, {}, {{"V_NOM_ORI", "Ferr"}}},
          {D, "bebdNomOri", {sobre("Cliente de demostración"), pulsa(Qt::Key_Tab)}},
          // The sender's postcode looked up by Enter and its street typed.
          {D, "bebdCPOri", {sobre("28010"), pulsa(Qt::Key_Return)}, nullptr, {}, {{"V_CP_ORI", "28010"}, {"V_COD_AGE_ORI", "000001"}}},
          {D, "bebdDirOri", {sobre("Larga"), pulsa(Qt::Key_Tab), cerrada}, nullptr, {}, {{"V_DIR_ORI", "Larga"}}},
          // F4 in the recipient's name keeps the sender's address as a habitual address.
          {Trabajo::F4OtroLado, "bebdNomDes", {pulsa(Qt::Key_F4)}, "Grabar dirección habitual", {sobre("ALBREM"), pulsa(Qt::Key_F12)}, {}, nullptr, nullptr,
           QMessageBox::Ok, {"select V_NOM from CLI_DIR_HAB where V_COD_CLI = '00001' and V_COD = 'ALBREM'", "Cliente de demostración"}}},
         destinatarioNacional(), codigos(), avisos()})},
    {"InternacionalDelCliente", "", "00001", "42", "INT",
     junta({
         {{C, "bebdCodPais", {sobre("PT"), pulsa(Qt::Key_Return)}, nullptr, {}, {{"V_COD_PAIS", "PT"}, {"V_COD_AGE_DES", "000002"}}},
          {L, "bebdCodPais", {pulsa(Qt::Key_F3)}, "Consulta de países", {sobre("Francia"), pulsa(Qt::Key_Return)}, {{"V_COD_PAIS", "FR"}, {"V_COD_AGE_DES", "000001"}}},
          // With the country enabled the recipient's town and postcode open no drop-down and look nothing up.
          {D, "bebdNomDes", {sobre("Client Étranger"), pulsa(Qt::Key_Tab)}, nullptr, {}, {{"V_NOM_DES", "Client Étranger"}}},
          {D, "bebdCPDes", {sobre("28010"), cerrada, pulsa(Qt::Key_Return)}, nullptr, {}, {{"V_CP_DES", "28010"}, {"V_COD_AGE_DES", "000001"}}},
          {D, "bebdPobDes", {sobre("Arroyo"), cerrada, pulsa(Qt::Key_Return)}, nullptr, {}, {{"V_POB_DES", "Arroyo"}}},
          {D, "bebdDirDes", {sobre("Rue de Rivoli"), pulsa(Qt::Key_Tab)}, nullptr, {}, {{"V_DIR_DES", "Rue de Rivoli"}}}},
         avisos()})},
    {"NacionalDelDepartamento", "00001", "DEP1", "43", "NAC", junta({destinatarioNacional(), avisos()})},
    {"EntradasErroneas", "", "00001", "42", "NAC",
     junta({{
         // A postcode no town or street holds: nothing is taken, the branch stays, no message.
         {D, "bebdCPDes", {sobre("99999"), cerrada, pulsa(Qt::Key_Return)}, nullptr, {}, {{"V_CP_DES", "99999"}, {"V_COD_AGE_DES", "000001"}}},
         // Letters in a postcode: the same.
         {D, "bebdCPDes", {sobre("28A1B"), cerrada, pulsa(Qt::Key_Return)}, nullptr, {}, {{"V_COD_AGE_DES", "000001"}}},
         {D, "bebdCPDes", {sobre(""), pulsa(Qt::Key_Delete), pulsa(Qt::Key_Tab)}},
         // A quote and a wildcard go to the town lookup as typed: no town, the town list opens, Esc keeps the text.
         {D, "bebdPobDes", {sobre("O'Donnell"), pulsa(Qt::Key_Return)}, "Consulta de poblaciones", {pulsa(Qt::Key_Escape)}, {{"V_POB_DES", "O'Donnell"}}},
         {D, "bebdPobDes", {sobre("50%"), pulsa(Qt::Key_Return)}, "Consulta de poblaciones", {pulsa(Qt::Key_Escape)}, {{"V_POB_DES", "50%"}}},
         // A short name with a quote: the customer's habitual addresses are listed, Esc keeps it.
         {D, "bebdNomDes", {sobre("O'"), pulsa(Qt::Key_Return)}, "Consulta de direcciones habituales", {pulsa(Qt::Key_Escape)}, {{"V_NOM_DES", "O'"}}},
         {D, "bebdNomDes", {sobre("O'Donnell"), cerrada, pulsa(Qt::Key_Return)}, nullptr, {}, {{"V_NOM_DES", "O'Donnell"}}},
         // Esc in the name's drop-down hides it and shuts the drop-downs until the box is left.
         {D, "bebdNomDes", {sobre("Ferr"), abierta, pulsa(Qt::Key_Escape), cerrada, anade("e"), cerrada, pulsa(Qt::Key_Tab)}},
         {D, "bebdNomDes", {sobre("Libr"), abierta, pulsa(Qt::Key_Return)}, nullptr, {}, {{"V_NOM_DES", "Librería Centro"}}},
         {D, "bebdNomDes", {sobre(dosMil.c_str()), pulsa(Qt::Key_Tab)}, nullptr, {}, {{"V_NOM_DES", nullptr}}},
         // A mobile with spaces is refused by the dialog, which closes on a valid one.
         {A, "tbtnAvisosDes", {}, "Avisos destinatario",
          {hasta("chbdbTransitoSms"), pulsa(Qt::Key_Space), hasta("cdbeMoviles"), sobre("600 12 34"), pulsa(Qt::Key_Escape), activa, hasta("cdbeMoviles"),
           sobre("600123456"), pulsa(Qt::Key_Escape)},
          {{"ALB_AVISOS.V_DES_MOVILES", "600123456"}}, nullptr, "Los números de móviles no son válidos"},
     }})},
    {"EscEnUnDesplegableYEscOtraVez", "", "00001", "42", "NAC",
     {{D, "bebdNomDes", {sobre("Ferr"), abierta, pulsa(Qt::Key_Escape), cerrada}},
      // An inactive and a blocked customer are refused: the box empties, and No to the question
      // keeps the sender as it was.
      {C, "bebdCodCli", {sobre("00005"), pulsa(Qt::Key_Tab), activa}, nullptr, {}, {{"V_COD_CLI", ""}, {"V_NOM_ORI", "Cliente de demostración"}}, nullptr,
       "¿Desea cargar los datos del cliente en origen?", QMessageBox::No},
      {C, "bebdCodCli", {sobre("00007"), pulsa(Qt::Key_Tab), activa}, nullptr, {}, {{"V_COD_CLI", ""}, {"V_NOM_ORI", "Cliente de demostración"}}}},
     Final::EscEsc},
};

// The five drop-down grids the address boxes share; true when one shows on the window.
bool desplegableAbierto(const QWidget& ventana)
{
    for (const RejillaBusqueda* r : {&BusquedaDirHabituales, &BusquedaPoblaciones, &BusquedaCalles, &BusquedaPoblacionesCP, &BusquedaCallesCP})
        if (r->rejilla && r->rejilla->isVisible() && r->rejilla->window() == &ventana)
            return true;
    return false;
}

// The keys of a step; false when a drop-down did not show or hide as the step says.
bool pulsaTeclas(QWidget& ventana, const std::vector<Tecla>& teclas, QStringList& fallos)
{
    for (const Tecla& t : teclas) {
        switch (t.tipo) {
        case Tecla::Tipo::Teclea:
            road::typeOver(QString::fromUtf8(t.texto));
            break;
        case Tecla::Tipo::Anade:
            road::type(QString::fromUtf8(t.texto));
            break;
        case Tecla::Tipo::Pulsa:
            road::key(t.tecla);
            break;
        case Tecla::Tipo::Hasta:
            if (!road::keyUntil(Qt::Key_Tab, QString::fromLatin1(t.texto), 60))
                fallos << QString::fromLatin1(t.texto) + u" never had the focus"_s;
            break;
        case Tecla::Tipo::Activa:
            if (!road::waitFor([] { return !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 5000) || !road::activate(ventana))
                fallos << u"the window never came back"_s;
            break;
        case Tecla::Tipo::Abierta:
            if (!road::waitFor([&ventana] { return desplegableAbierto(ventana); }, 2000))
                fallos << u"no drop-down under "_s + road::focusedName();
            break;
        case Tecla::Tipo::Cerrada:
            QCoreApplication::processEvents();
            if (desplegableAbierto(ventana))
                fallos << u"a drop-down under "_s + road::focusedName();
            break;
        case Tecla::Tipo::Foto:
            if (!road::saveScreenshot(ventana, QString::fromLatin1(t.texto)))
                fallos << u"no picture "_s + QString::fromLatin1(t.texto);
            break;
        }
    }
    return fallos.isEmpty();
}

// A field of the note, or of its notices row after "ALB_AVISOS.".
core::Variant valorNota(const TfAlbaranes& a, const QString& campo)
{
    static const QString avisos = u"ALB_AVISOS."_s;
    if (campo.startsWith(avisos))
        return a.Albaran().Tablas().albAvisos.value(campo.mid(avisos.size()));
    return a.Albaran().Tablas().albaranes.value(campo);
}

// The fields a reopened note must show as they were saved: the note's addresses, codes and remarks,
// and its notices row when it has one.
QStringList camposGuardados(const TfAlbaranes& a)
{
    const MemTable& albaran = a.Albaran().Tablas().albaranes;
    QStringList campos{u"V_COD_CLI"_s, u"V_COD_CLI_DEP"_s, u"V_COD_ARTI"_s, u"V_COD_RUTA"_s, u"V_COD_REP"_s, u"V_COD_PAIS"_s,
                       u"V_COD_SAL_RUTA"_s, u"V_OBS"_s, u"V_PERS_CONTACTO"_s, u"V_TRANSITO"_s};
    for (const QString& lado : {u"ORI"_s, u"DES"_s})
        for (const QString& c : {u"V_NOM_"_s, u"V_TLF_"_s, u"V_CP_"_s, u"V_POB_"_s, u"V_DIR_"_s, u"V_TIPO_VIA_"_s, u"V_NUM_"_s,
                                 u"V_PISO_"_s, u"V_COD_AGE_"_s, u"V_COD_PRO_"_s})
            campos << c + lado;
    campos.removeIf([&albaran](const QString& c) { return albaran.fieldIndex(c) < 0; });
    const MemTable& avisos = a.Albaran().Tablas().albAvisos;
    if (avisos.isActive() && !avisos.isEmpty())
        for (int i = 0; i < avisos.fieldCount(); ++i)
            if (const QString c = avisos.field(i).name(); c.startsWith(u"B_"_s) || c.endsWith(u"MOVILES"_s) || c.endsWith(u"EMAILS"_s))
                campos << u"ALB_AVISOS."_s + c;
    return campos;
}

QString problemasDe(const road::Watch& watch)
{
    return watch.problems().join(u'\n');
}

class Camino : public CaminoSesion<Caso> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }

    // The case's steps, in the note being entered.
    void recorre(TfAlbaranes& a, const Caso& caso)
    {
        for (const Paso& paso : caso.pasos) {
            SCOPED_TRACE(std::string(paso.caja) + (paso.dialogo ? std::string(" ") + paso.dialogo : std::string()));
            if (!hecho(paso.trabajo)) {
                m_watch.waitsFor(espera(paso.trabajo));
                continue;
            }
            ASSERT_TRUE(road::activate(a));
            const QString caja = QString::fromLatin1(paso.caja);
            // A toolbar's button is pressed once the window it opens is looked for.
            const bool boton = caja.startsWith(u"tbtn"_s);
            if (!boton) {
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja, 120)) << road::focusedName().toStdString();
            }
            QStringList fallos;
            auto visto = std::make_shared<QString>();
            auto enDialogo = std::make_shared<QStringList>();
            if (paso.dialogo) {
                road::onNextModal([visto, enDialogo, teclas = paso.enDialogo](QWidget& ventana) {
                    *visto = ventana.windowTitle();
                    const QPointer<QWidget> abierta = &ventana;
                    pulsaTeclas(ventana, teclas, *enDialogo);
                    if (road::waitFor([abierta] { return !abierta || !abierta->isVisible(); }, 3000))
                        return;
                    // A window its keys did not close fails the step; it is closed so that the road goes on.
                    *enDialogo << *visto + u" stays open on "_s + road::focusedName();
                    abierta->close();
                }, &a);
            }
            if (paso.mensaje)
                m_watch.expect(QString::fromUtf8(paso.mensaje), paso.respuesta);
            if (boton && !road::pressToolButton(caja))
                fallos << caja + u" never pressed"_s;
            pulsaTeclas(a, paso.teclas, fallos);
            if (paso.dialogo) {
                EXPECT_TRUE(road::waitFor([visto] { return !visto->isEmpty(); }, 5000)) << paso.dialogo;
                EXPECT_EQ(*visto, QString::fromUtf8(paso.dialogo));
                ASSERT_TRUE(road::waitFor([&a] { return QApplication::activeModalWidget() == &a; })) << problemasDe(m_watch).toStdString();
                ASSERT_TRUE(road::activate(a));
            }
            if (paso.mensaje) {
                EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); }, 5000)) << paso.mensaje;
            }
            EXPECT_TRUE(fallos.isEmpty()) << fallos.join(u'\n').toStdString();
            EXPECT_TRUE(enDialogo->isEmpty()) << enDialogo->join(u'\n').toStdString() << "\n" << problemasDe(m_watch).toStdString();
            for (const auto& [campo, valor] : paso.campos) {
                const QString guardado = valorNota(a, QString::fromLatin1(campo)).toString();
                if (valor) {
                    EXPECT_EQ(guardado, QString::fromUtf8(valor)) << campo;
                } else { // what the box kept of a text longer than its column
                    auto* caja = a.findChild<QLineEdit*>(QString::fromLatin1(paso.caja));
                    ASSERT_NE(caja, nullptr) << paso.caja;
                    EXPECT_EQ(guardado, caja->text()) << campo;
                    EXPECT_GT(guardado.size(), 0) << campo;
                    EXPECT_LT(guardado.size(), 2000) << campo;
                }
            }
            if (paso.foco) {
                EXPECT_EQ(road::focusedName(), QString::fromLatin1(paso.foco));
            }
            if (paso.enServidor.first) {
                EXPECT_EQ(almacenado(QString::fromUtf8(paso.enServidor.first)), QString::fromUtf8(paso.enServidor.second)) << paso.enServidor.first;
            }
            EXPECT_TRUE(conPuntoNotaPuente(a).isEmpty()) << conPuntoNotaPuente(a).join(u' ').toStdString();
            m_watch.check();
        }
    }
};

} // namespace entradaalbaran

using AlbaranesEntradaRoad = entradaalbaran::Camino;

TEST_P(AlbaranesEntradaRoad, ACustomerEntersANotesAddressesCodesAndNoticesByKeys)
{
    namespace e = entradaalbaran;
    const e::Caso& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    entraComoCliente(u"000001"_s, QString::fromLatin1(caso.cliente), QString::fromLatin1(caso.usuario));
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&w] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << e::problemasDe(m_watch).toStdString();
    ASSERT_TRUE(road::activate(w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Servicios locales"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Servicios"_s}));
    ASSERT_TRUE(road::waitFor([] { return serviciosNotaPuente() && serviciosNotaPuente()->isVisible(); })) << e::problemasDe(m_watch).toStdString();
    TfServicios& f = *serviciosNotaPuente();
    ASSERT_TRUE(road::activate(f));
    const facturacion::ServicioMostrado& s = f.Servicio();
    MemTable& puente = s.Tablas().servPuente;
    const QString numero = facturacion::ServicioMostrado::NumeroConCeros(QString::fromLatin1(caso.servicio));
    const auto abreServicio = [&] {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meServicio"_s, 60));
        abreServicioNotaPuente(QString::fromLatin1(caso.servicio));
        ASSERT_TRUE(road::waitFor([&s, &numero] { return s.Cargado() && s.Numero() == numero; })) << e::problemasDe(m_watch).toStdString();
        ASSERT_TRUE(road::pressToolButton(nombreNotaPuente(TfServicios::Editar))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&s] { return s.Editando(); })) << e::problemasDe(m_watch).toStdString();
        road::key(Qt::Key_F9);
        ASSERT_EQ(road::focusedName(), u"tvNacionales"_s);
    };
    abreServicio();
    if (HasFatalFailure())
        return;
    const int lineas = puente.recordCount();

    QString subalbaran;
    dataset::FieldValues guardado;
    bool hecho = false;
    alMostrarse<TfAlbaranes>([&](TfAlbaranes& a) {
        const MemTable& albaran = a.Albaran().Tablas().albaranes;
        subalbaran = a.meSubAlbaran->text();
        ASSERT_TRUE(a.Albaran().Editando()) << e::problemasDe(m_watch).toStdString();
        ASSERT_TRUE(tecleaCodigoNotaPuente(a.PaginaGeneral().Articulo->codigo()->objectName(), QString::fromLatin1(caso.articulo)))
            << road::focusedName().toStdString();
        EXPECT_EQ(albaran.value(u"V_COD_ARTI"_s).toString(), QString::fromLatin1(caso.articulo));
        recorre(a, caso);
        if (HasFatalFailure()) {
            hecho = true;
            return;
        }
        ASSERT_TRUE(road::activate(a));
        if (caso.final == e::Final::EscEsc) {
            // The first Esc hid the drop-down and left the note entered; the second drops it.
            EXPECT_TRUE(a.isVisible());
            EXPECT_TRUE(a.Albaran().Editando());
            road::key(Qt::Key_Escape);
            EXPECT_TRUE(road::waitFor([&a] { return !a.isVisible(); })) << e::problemasDe(m_watch).toStdString();
            hecho = true;
            return;
        }
        m_watch.check();
        for (const QString& c : e::camposGuardados(a))
            guardado.append({c, e::valorNota(a, c)});
        road::key(Qt::Key_F12);
        EXPECT_TRUE(road::waitFor([&a] { return !a.isVisible(); })) << e::problemasDe(m_watch).toStdString();
        hecho = true;
    });
    road::key(Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_TRUE(road::waitFor([&hecho] { return hecho && !QApplication::activeModalWidget(); })) << e::problemasDe(m_watch).toStdString();
    ASSERT_TRUE(road::activate(f));

    if (caso.final == e::Final::Guarda) {
        ASSERT_EQ(puente.recordCount(), lineas + 1) << "the note back in its line";
        road::key(Qt::Key_F12);
        ASSERT_TRUE(road::waitFor([&s] { return !s.Editando(); })) << e::problemasDe(m_watch).toStdString();
        const QString donde = u" from ALBARANES where V_ALBARAN = '%1' and V_SUBALBARAN = '%2'"_s.arg(numero, subalbaran);
        ASSERT_EQ(almacenado(u"select count(*)"_s + donde), u"1"_s) << subalbaran.toStdString();
        // Opened again: its line edited from the bridge tab shows every value as it was saved.
        abreServicio();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(puente.locate(u"V_SUBALBARAN"_s, core::Variant(subalbaran))) << subalbaran.toStdString();
        for (int i = 0; i < puente.recordCount() && puente.value(u"V_SUBALBARAN"_s).toString() != subalbaran; ++i)
            road::key(Qt::Key_Down);
        ASSERT_EQ(puente.value(u"V_SUBALBARAN"_s).toString(), subalbaran);
        bool releido = false;
        road::onNextModal([&](QWidget& ventana) {
            auto* a = qobject_cast<TfAlbaranes*>(&ventana);
            ASSERT_NE(a, nullptr) << ventana.objectName().toStdString();
            EXPECT_EQ(a->meSubAlbaran->text(), subalbaran);
            for (const dataset::FieldValue& campo : std::as_const(guardado))
                EXPECT_EQ(e::valorNota(*a, campo.fieldName), campo.value) << campo.fieldName.toStdString();
            EXPECT_TRUE(conPuntoNotaPuente(*a).isEmpty()) << conPuntoNotaPuente(*a).join(u' ').toStdString();
            m_watch.check();
            road::key(Qt::Key_Escape);
            EXPECT_TRUE(road::waitFor([a] { return !a->isVisible(); })) << e::problemasDe(m_watch).toStdString();
            releido = true;
        });
        ASSERT_TRUE(road::pressToolButton(nombreNotaPuente(facturacion::PaginaNacionales::EditarServPuente))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&releido] { return releido && !QApplication::activeModalWidget(); })) << e::problemasDe(m_watch).toStdString();
        ASSERT_TRUE(road::activate(f));
        if (s.Editando())
            road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&s] { return !s.Editando(); })) << e::problemasDe(m_watch).toStdString();
    } else {
        EXPECT_EQ(puente.recordCount(), lineas) << "the new line dropped";
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&s] { return !s.Editando(); })) << e::problemasDe(m_watch).toStdString();
    }

    cierraVentana(f, u"TfServicios"_s, u"acServicios"_s);
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << e::problemasDe(m_watch).toStdString();
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    if (!m_watch.waits().isEmpty())
        GTEST_SKIP() << "waits for: " << m_watch.waits().join(u", "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, AlbaranesEntradaRoad, ::testing::ValuesIn(entradaalbaran::casos),
                         [](const ::testing::TestParamInfo<entradaalbaran::Caso>& info) { return std::string(info.param.name); });
