// The two communication windows as a clerk keeps them by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, each window on a server of its own (what one
// communicates would take rows from the other's list).
//
// "Reparto" > "Comunicación de estados pendiente de llegada": F5 lists the shipments due today at
// the login's branch and not read there; "Marcar todos" and "Comunicar estado", the question
// answered, send them; "Listado de errores" lists the refused ones (the demo's not in transit),
// Enter closes it by "Cerrar", and the others leave the list, the rest unmarked. Sent again, only
// the refused ones go and nothing is stored twice.
//
// "Envíos" > "Comunicación pendiente de emisión": today's delivery dates, a short delivery-note range
// (padded with zeros), F5, Enter marks a row, "Comunicar pendiente de emisión" and the question;
// the list read again no longer holds what the server took.
//
// Table driven over the central branch's clerk (DEMO), another branch's (NOR01), the regional centre
// (CR01) and a clerk whose profile gives "SL" (CON01), and the bad inputs that matter: letters in a
// delivery note, nothing marked, Esc halfway, communicate twice, the server stopped during the call.
// Any message box the road does not expect, any English text and any number the pending-issue grid
// shows with a decimal point ("Peso origen") fail it.
#include "data/TfcdmConsultas.h"
#include "framework/forms/MarcadoRejilla.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"
#include "reports/incidents/communication/PaginasInfComunicacionPenEmision.h"
#include "reports/incidents/communication/TfInfComunicacionIncPenLleg.h"
#include "reports/incidents/communication/TfInfComunicacionPenEmision.h"
#include "reports/incidents/communication/TfListadoErrorComIncPenLleg.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

const QString kSinMarcados = u"Debe seleccionar al menos un registro"_s;
const QString kNoTransito = u"El estado del envío debe ser transito"_s;

// The notes the table lists among those given, in table order, "*" after a marked one.
QString filasDe(dataset::MemTable& t, const QStringList& notas)
{
    QStringList out;
    if (!t.isActive())
        return u"(cerrada)"_s;
    for (t.first(); !t.eof(); t.next()) {
        const QString nota = t.value(u"V_ALBARAN"_s).toString();
        if (notas.contains(nota.right(3)))
            out.append(nota.right(3) + (t.value(u"CB_MARCAR"_s).toBool() ? u"*"_s : QString()));
    }
    return out.join(u',');
}

// The rows of "Listado de errores" among the notes given: "note=text".
QString erroresDe(const TfListadoErrorComIncPenLleg& l, const QStringList& notas)
{
    QStringList out;
    const int ultima = l.grdIncidencias->columnCount() - 1;
    for (int f = 0; f < l.grdIncidencias->rowCount(); ++f) {
        const QString nota = l.grdIncidencias->item(f, 2) ? l.grdIncidencias->item(f, 2)->text() : QString();
        if (notas.contains(nota.right(3)))
            out.append(nota.right(3) + u'=' + (l.grdIncidencias->item(f, ultima) ? l.grdIncidencias->item(f, ultima)->text() : QString()));
    }
    return out.join(u'|');
}

// The cells the grid shows that hold a number written with a decimal point ("3.4"), which the
// program never shows.
QStringList celdasRejilla(const widgets::GridTableView& vista)
{
    QStringList celdas;
    const QAbstractItemModel* m = vista.model();
    for (int f = 0; f < m->rowCount(); ++f)
        for (int c = 0; c < m->columnCount(); ++c)
            celdas << m->data(m->index(f, c)).toString();
    return celdas;
}

QStringList conPuntoDecimal(const widgets::GridTableView& vista)
{
    static const QRegularExpression punto(u"\\b\\d+\\.\\d+\\b"_s);
    return celdasRejilla(vista).filter(punto);
}

// ---------------------------------------------------------------------------------------------
// Pending arrival.

enum class PasoPenLleg {
    Comunica,    // Marcar todos, communicate, the error list, then again: only the refused go
    SinMarcar,   // nothing marked, then the question answered No (Esc halfway)
    SoloLectura, // the communicate button disabled
};

struct CasoPenLleg {
    const char* name;
    const char* usuario;
    PasoPenLleg paso;
    QStringList notas;   // the demo's notes the case looks at (their last three digits)
    const char* antes;   // those listed after F5
    const char* despues; // those listed after the communication
};

void PrintTo(const CasoPenLleg& caso, std::ostream* os)
{
    *os << caso.name;
}

const CasoPenLleg casosPenLleg[] = {
    // Agencia Sur's 665 and 666 in transit are taken, 667 out for delivery is refused.
    {"CentralComunica", "DEMO", PasoPenLleg::Comunica, {u"665"_s, u"666"_s, u"667"_s}, "665,666,667", "667"},
    // The demo branch's shipments due today at 000002: three in transit go, the delivered 928 stays.
    {"OtraSucursalComunica", "NOR01", PasoPenLleg::Comunica, {u"925"_s, u"926"_s, u"927"_s, u"928"_s}, "925,926,927,928", "928"},
    {"RegionalSinMarcarYNo", "CR01", PasoPenLleg::SinMarcar, {u"667"_s}, "667", "667*"},
    {"PerfilSL", "CON01", PasoPenLleg::SoloLectura, {u"667"_s}, "667", "667"},
};

class ComunicacionesPenLlegRoad : public CaminoSesion<CasoPenLleg> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }
    void antesDeTerminar() override
    {
        if (QWidget* f = RegistroVentanas::global().instancia(u"TfInfComunicacionIncPenLleg"_s))
            f->close();
    }

    // "Comunicar estado" pressed, the question answered Yes, the error list read and closed by
    // "Cerrar" (Enter); its rows among the notes, or "(sin listado)" when it did not show.
    QString comunica(TfInfComunicacionIncPenLleg& f, const QStringList& notas, const QString& imagen = QString())
    {
        auto listado = std::make_shared<QString>(u"(sin listado)"_s);
        road::onNextModal([listado, notas, imagen](QWidget& ventana) {
            if (auto* l = qobject_cast<TfListadoErrorComIncPenLleg*>(&ventana)) {
                *listado = erroresDe(*l, notas);
                if (!imagen.isEmpty()) {
                    EXPECT_TRUE(road::saveScreenshot(ventana, imagen));
                }
                // Enter presses "Cerrar", the list's default button.
                road::key(Qt::Key_Return);
            }
            if (ventana.isVisible()) {
                ADD_FAILURE() << "Enter did not close " << ventana.windowTitle().toStdString();
                ventana.close();
            }
        });
        m_watch.expect(QString::fromUtf16(TfInfComunicacionIncPenLleg::Pregunta), QMessageBox::Yes);
        EXPECT_TRUE(road::pressToolButton(u"bbtnComunicarIncPenLleg"_s, 300)) << road::focusedName().toStdString();
        EXPECT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u", "_s).toStdString();
        EXPECT_TRUE(road::activate(f));
        return *listado;
    }
};

} // namespace

TEST_P(ComunicacionesPenLlegRoad, MarcarTodosAndComunicarEstadoSendTheShipmentsDueTodayAndListTheRefusedOnes)
{
    const CasoPenLleg& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfInfComunicacionIncPenLleg>(*w, u"Reparto"_s, {u"Comunicación de estados pendiente de llegada"_s},
                                                       u"TfInfComunicacionIncPenLleg"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(f->windowTitle(), u"Comunicación de estados pendiente de llegada"_s);
    dataset::MemTable& t = f->Tabla();
    EXPECT_FALSE(t.isActive()) << "nothing is read before F5";
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return t.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(filasDe(t, caso.notas), QString::fromLatin1(caso.antes));
    QAction* comunicar = f->barmngOtros->action(u"bbtnComunicarIncPenLleg"_s);
    QAction* marcarTodos = f->barmngOtros->action(MarcadoRejilla::MarcarTodos.toString());
    EXPECT_EQ(marcarTodos->text(), u"Marcar todos"_s);
    EXPECT_EQ(comunicar->isEnabled(), caso.paso != PasoPenLleg::SoloLectura) << "the profile's right";

    switch (caso.paso) {
    case PasoPenLleg::Comunica: {
        ASSERT_TRUE(road::pressToolButton(MarcadoRejilla::MarcarTodos.toString(), 300)) << road::focusedName().toStdString();
        EXPECT_EQ(marcarTodos->text(), u"Desmarcar todos"_s);
        const bool central = QString::fromLatin1(caso.usuario) == u"DEMO"_s;
        if (central) {
            EXPECT_TRUE(road::saveScreenshot(*f, u"pending-arrival.png"_s));
        }
        const QString errores = comunica(*f, caso.notas, central ? u"pending-arrival-errors.png"_s : QString());
        EXPECT_EQ(errores, (central ? u"667="_s : u"928="_s) + kNoTransito);
        EXPECT_EQ(filasDe(t, caso.notas), QString::fromLatin1(caso.despues)) << "the taken leave, the refused stay unmarked";
        EXPECT_EQ(marcarTodos->text(), u"Marcar todos"_s);
        const QString guardados = almacenado(u"select count(*) from ENV_ESTADOS where V_COD_TIPO_EST = 'PLL'"_s);
        // Communicated twice: the refused ones alone are sent again and refused again.
        ASSERT_TRUE(road::pressToolButton(MarcadoRejilla::MarcarTodos.toString(), 300));
        EXPECT_EQ(comunica(*f, caso.notas), errores);
        EXPECT_EQ(filasDe(t, caso.notas), QString::fromLatin1(caso.despues));
        EXPECT_EQ(almacenado(u"select count(*) from ENV_ESTADOS where V_COD_TIPO_EST = 'PLL'"_s), guardados) << "nothing stored twice";
        const QString nota = central ? u"0000000665"_s : u"0000000925"_s;
        EXPECT_EQ(almacenado(u"select count(*) from ENV_ESTADOS where V_ALBARAN = '"_s + nota + u"' and V_COD_TIPO_EST = 'PLL'"_s), u"1"_s);
        EXPECT_EQ(almacenado(u"select V_COD_TIPO_EST from ENV_ESTADOS where V_ALBARAN = '0000000667' and B_ULT = 1"_s), u"REP"_s);
        break;
    }
    case PasoPenLleg::SinMarcar: {
        m_watch.expect(kSinMarcados, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(u"bbtnComunicarIncPenLleg"_s, 300)) << road::focusedName().toStdString();
        EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << "nothing marked, nothing sent";
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(road::pressToolButton(MarcadoRejilla::MarcarTodos.toString(), 300));
        // The question answered No: nothing is sent and the marks stay.
        m_watch.expect(QString::fromUtf16(TfInfComunicacionIncPenLleg::Pregunta), QMessageBox::No);
        ASSERT_TRUE(road::pressToolButton(u"bbtnComunicarIncPenLleg"_s, 300));
        EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); }));
        ASSERT_TRUE(road::activate(*f));
        EXPECT_EQ(filasDe(t, caso.notas), QString::fromLatin1(caso.despues));
        EXPECT_EQ(f->ListadoErrores(), nullptr);
        break;
    }
    case PasoPenLleg::SoloLectura:
        EXPECT_EQ(filasDe(t, caso.notas), QString::fromLatin1(caso.despues));
        break;
    }
    cierraVentana(*f, u"TfInfComunicacionIncPenLleg"_s, u"acInfComunicacionIncPenLleg"_s);
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ComunicacionesPenLlegRoad, ::testing::ValuesIn(casosPenLleg),
                         [](const ::testing::TestParamInfo<CasoPenLleg>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Pending issue.

namespace {

enum class PasoPenEmision {
    Comunica,       // marks, communicate, the list read again; pressed again nothing is sent
    LetrasYNo,      // letters in a delivery note, nothing marked, the question answered No
    SoloLectura,    // the communicate button disabled
    ServidorParado, // the server stopped during the call
    EscAMitad,      // Esc in the filter, halfway through a delivery note
};

struct CasoPenEmision {
    const char* name;
    const char* usuario;
    PasoPenEmision paso;
    const char* desde;   // typed into the delivery notes "Desde" and "Hasta"
    const char* hasta;
    const char* notas;   // the notes the case looks at, by ","
    const char* antes;   // those listed after F5
    int marcas;          // rows marked by Enter from the first
    const char* despues; // those listed after the communication
};

void PrintTo(const CasoPenEmision& caso, std::ostream* os)
{
    *os << caso.name;
}

// Each case keeps to shipments of its own: the demo branch's 925 to 927 and 911 and 914, in transit
// and due today (928 delivered, which is never offered).
const CasoPenEmision casosPenEmision[] = {
    {"CentralComunica", "DEMO", PasoPenEmision::Comunica, "925", "926", "925,926,928", "925,926", 2, ""},
    {"OtraSucursalNoVeLasDeLaCentral", "NOR01", PasoPenEmision::SoloLectura, "", "", "911,914,925,926,927", "", 0, ""},
    {"RegionalLetrasSinMarcarYNo", "CR01", PasoPenEmision::LetrasYNo, "9x2a7", "927", "927", "927", 1, "927*"},
    {"PerfilSL", "CON01", PasoPenEmision::SoloLectura, "914", "914", "914", "914", 0, "914"},
    {"ServidorParado", "DEMO", PasoPenEmision::ServidorParado, "911", "911", "911", "911", 1, ""},
    {"EscAMitad", "DEMO", PasoPenEmision::EscAMitad, "92", "", "", "", 0, ""},
};

class ComunicacionesPenEmisionRoad : public CaminoSesion<CasoPenEmision> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }
    void antesDeTerminar() override
    {
        if (QWidget* f = RegistroVentanas::global().instancia(u"TfInfComunicacionPenEmision"_s))
            f->close();
    }
    static QString pem(const QString& nota)
    {
        return almacenado(u"select count(*) from ENV_ESTADOS where V_ALBARAN = '0000000"_s + nota + u"' and V_COD_TIPO_EST = 'PEM'"_s);
    }
};

} // namespace

TEST_P(ComunicacionesPenEmisionRoad, DatesDeliveryNotesAndMarksCommunicateTheShipmentsPendingIssue)
{
    const CasoPenEmision& caso = GetParam();
    const QStringList notas = QString::fromLatin1(caso.notas).split(u',', Qt::SkipEmptyParts);
    if (caso.paso == PasoPenEmision::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfInfComunicacionPenEmision>(*w, u"Envíos"_s, {u"Comunicación pendiente de emisión"_s},
                                                       u"TfInfComunicacionPenEmision"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(f->windowTitle(), u"Comunicación pendiente de emisión"_s);
    dataset::MemTable& t = f->Tabla();
    EXPECT_FALSE(t.isActive()) << "nothing is read before F5";
    const QString hoy = QDate::currentDate().toString(u"dd/MM/yy"_s);
    EXPECT_EQ(f->Fechas()->cdeDesde->lineEdit()->text(), hoy) << "the dates start today";
    EXPECT_EQ(f->Fechas()->cdeHasta->lineEdit()->text(), hoy);

    // The delivery notes typed short, each padded with zeros once left.
    QLineEdit* desde = f->Albaranes()->meDesdeAlbaran;
    QLineEdit* hasta = f->Albaranes()->meHastaAlbaran;
    if (*caso.desde) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meDesdeAlbaran"_s, 40)) << road::focusedName().toStdString();
        road::type(QString::fromLatin1(caso.desde));
        if (caso.paso == PasoPenEmision::EscAMitad) {
            // Esc while a note is typed: the window closes, nothing read.
            cierraVentana(*f, u"TfInfComunicacionPenEmision"_s, u"acInfComunicacionPenEmision"_s);
            EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
            return;
        }
        road::key(Qt::Key_Tab);
        QString digitos = QString::fromLatin1(caso.desde);
        digitos.remove(QRegularExpression(u"[^0-9]"_s));
        EXPECT_EQ(desde->text(), digitos.rightJustified(10, u'0')) << "letters are not taken; zeros before";
    }
    if (*caso.hasta) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meHastaAlbaran"_s, 10)) << road::focusedName().toStdString();
        road::type(QString::fromLatin1(caso.hasta));
    }
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return t.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    if (*caso.hasta) {
        EXPECT_EQ(hasta->text(), QString::fromLatin1(caso.hasta).rightJustified(10, u'0')) << "F5 pads the note being typed";
    }
    EXPECT_EQ(filasDe(t, notas), QString::fromLatin1(caso.antes));
    EXPECT_TRUE(conPuntoDecimal(*f->grdInfBase()).isEmpty()) << conPuntoDecimal(*f->grdInfBase()).join(u' ').toStdString() << " (Peso origen)";
    QAction* comunicar = f->barmngOtros->action(u"bbtnComunicarPenEmision"_s);
    const bool conDerecho = QString::fromLatin1(caso.usuario) != u"CON01"_s;
    EXPECT_EQ(comunicar->isEnabled(), conDerecho) << "the profile's right";

    if (caso.paso == PasoPenEmision::LetrasYNo) {
        m_watch.expect(kSinMarcados, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(u"bbtnComunicarPenEmision"_s, 300)) << road::focusedName().toStdString();
        EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << "nothing marked, nothing sent";
        ASSERT_TRUE(road::activate(*f));
    }
    if (caso.marcas > 0) {
        // Enter on a row marks it.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Home);
        for (int i = 0; i < caso.marcas; ++i) {
            if (i > 0)
                road::key(Qt::Key_Down);
            road::key(Qt::Key_Return);
        }
        EXPECT_EQ(f->Marcado().Marcadas(), caso.marcas);
    }
    switch (caso.paso) {
    case PasoPenEmision::Comunica: {
        EXPECT_TRUE(celdasRejilla(*f->grdInfBase()).contains(u"3,4"_s)) << "925's weight as the grid shows it";
        EXPECT_TRUE(road::saveScreenshot(*f, u"pending-issue.png"_s));
        m_watch.expect(QString::fromUtf16(TfInfComunicacionPenEmision::Pregunta), QMessageBox::Yes);
        ASSERT_TRUE(road::pressToolButton(u"bbtnComunicarPenEmision"_s, 300)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && t.isActive() && filasDe(t, notas) == QString::fromLatin1(caso.despues); }))
            << filasDe(t, notas).toStdString() << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(pem(u"925"_s), u"1"_s);
        EXPECT_EQ(pem(u"926"_s), u"1"_s);
        // Pressed again on the emptied list: nothing is sent, nothing asked.
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(road::pressToolButton(u"bbtnComunicarPenEmision"_s, 300));
        EXPECT_EQ(pem(u"925"_s), u"1"_s) << "nothing stored twice";
        EXPECT_EQ(pem(u"928"_s), u"0"_s) << "the delivered one is never offered";
        break;
    }
    case PasoPenEmision::LetrasYNo:
        m_watch.expect(QString::fromUtf16(TfInfComunicacionPenEmision::Pregunta), QMessageBox::No);
        ASSERT_TRUE(road::pressToolButton(u"bbtnComunicarPenEmision"_s, 300));
        EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); }));
        ASSERT_TRUE(road::activate(*f));
        EXPECT_EQ(filasDe(t, notas), QString::fromLatin1(caso.despues)) << "the question answered No keeps the list and its marks";
        EXPECT_EQ(pem(u"927"_s), u"0"_s);
        break;
    case PasoPenEmision::ServidorParado: {
        // The call meets the stopped server: once the program says so (any window over the
        // report but the question) the server runs again; the shipment is then taken once and the
        // list read again without it.
        const QString pregunta = QString::fromUtf16(TfInfComunicacionPenEmision::Pregunta);
        QStringList dichas;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, &vigia, [f, &dichas, &pregunta] {
            QWidget* v = QApplication::activeModalWidget();
            if (!v || v == f || !v->isVisible())
                return;
            // The server stops as the question is answered, so that the call meets it stopped.
            if (auto* caja = qobject_cast<QMessageBox*>(v); caja && caja->text() == pregunta) {
                if (dichas.isEmpty())
                    s_server->pause();
                return;
            }
            if (dichas.contains(v->windowTitle()))
                return;
            dichas << v->windowTitle();
            s_server->resume();
            // "Sin conexión" tries again every ten seconds: its next try is made at once.
            if (auto* otraVez = v->findChild<QTimer*>(u"tiReconecta"_s); otraVez && otraVez->isActive())
                otraVez->start(100);
        });
        vigia.start(0);
        m_watch.expect(pregunta, QMessageBox::Yes);
        const auto reanuda = qScopeGuard([] { s_server->resume(); });
        const bool pulsado = road::pressToolButton(u"bbtnComunicarPenEmision"_s, 300);
        const bool cerradas = road::waitFor([] { return !QApplication::activeModalWidget(); }, 30000);
        s_server->resume();
        vigia.stop();
        ASSERT_TRUE(cerradas) << dichas.join(u", "_s).toStdString() << " / " << m_watch.boxes().join(u", "_s).toStdString() << " / "
                              << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->windowTitle().toStdString() : "");
        ASSERT_TRUE(pulsado);
        EXPECT_FALSE(dichas.isEmpty()) << "the lost answer is said";
        ASSERT_TRUE(road::activate(*f));
        EXPECT_EQ(pem(u"911"_s), u"1"_s) << "taken once, the call sent again storing nothing twice";
        EXPECT_EQ(filasDe(t, notas), QString()) << "the list read again";
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return t.isActive(); }));
        EXPECT_EQ(filasDe(t, notas), QString());
        break;
    }
    case PasoPenEmision::SoloLectura:
    case PasoPenEmision::EscAMitad:
        break;
    }
    cierraVentana(*f, u"TfInfComunicacionPenEmision"_s, u"acInfComunicacionPenEmision"_s);
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ComunicacionesPenEmisionRoad, ::testing::ValuesIn(casosPenEmision),
                         [](const ::testing::TestParamInfo<CasoPenEmision>& info) { return std::string(info.param.name); });
