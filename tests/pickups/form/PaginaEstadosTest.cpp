/*
 * Exercises the states page of the pickup form, together with the assignments page where the two
 * share a column or a kind of caption. The tests fill the tables in memory, show a pickup and then
 * ask the page for a rule, for the answer of ConfirmaIncidencias or for the order of its grid. The
 * creator column is drawn on a recording paint device, so positions are compared as numbers and
 * not as pixels. The requests noted in peticiones tell whether the page used the open tables or
 * asked for them again.
 */
#include "pickups/form/PaginaEstados.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "pickups/form/PaginaAsignacion.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionViewItem>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using recogidas::PaginaAsignacion;
using recogidas::PaginaEstados;

namespace {

// The states page alone, with the three state types its rules look up: ALR is neither final nor
// resolves incidents, REA is final, and RIN resolves incidents.
struct EstadosSola : ContextoRecogidaSinHost {
    EstadosSola()
    {
        pagina = new PaginaEstados(contexto, &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
        DataModules::openLocal(dm.consultas.tbConsTipoEstados,
                               {{{u"V_COD"_s, u"ALR"_s}, {u"B_FINAL"_s, false}, {u"B_RES_INCI"_s, false}},
                                {{u"V_COD"_s, u"REA"_s}, {u"B_FINAL"_s, true}, {u"B_RES_INCI"_s, false}},
                                {{u"V_COD"_s, u"RIN"_s}, {u"B_FINAL"_s, false}, {u"B_RES_INCI"_s, true}}});
    }
    // Finds the grid by its type among the page's children, so it needs the page to have been
    // through Crea, as the constructor sees to.
    widgets::GridTableView& vista() const { return *pagina->findChild<widgets::GridTableView*>(); }
    // The states' I_ID in the order the grid shows them.
    QList<int> orden() const
    {
        QList<int> ids;
        const dataset::MemTable& t = dm.mantenimientos.tbRecEstados;
        // The grid's row is turned into the table's position before reading, as the two differ
        // once the grid is sorted. Reading by position also leaves the cursor alone.
        for (int i = 0; i < vista().model()->rowCount(); ++i)
            ids.append(t.valueAt(vista().model()->tablePosition(i), t.fieldIndex(u"I_ID"_s)).toInt());
        return ids;
    }
    PaginaEstados* pagina = nullptr;
};

// A paint device whose engine notes where pictures and texts are drawn.
class PinturaGrabada : public QPaintDevice {
public:
    // The point is the one Qt hands to drawTextItem: the left end of the text's baseline, not its
    // top corner.
    struct Texto {
        QPointF punto;
        QString texto;
    };
    QList<QRectF> imagenes;
    QList<Texto> textos;

    QPaintEngine* paintEngine() const override { return &m_motor; }

protected:
    // QPainter asks the device for its size and resolution before drawing. A fixed 96 dpi keeps
    // the fonts' pixel sizes independent of the screen of the machine running the test.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 800;
        case PdmHeight: return 200;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        // Qt expects this value multiplied by its own scale factor and divides by it again, so a
        // plain 1 would give a ratio near zero.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // The engine behind the device: it keeps the rectangles of pictures and the points of texts,
    // and drops everything else.
    class Motor : public QPaintEngine {
    public:
        // Claiming all features keeps QPainter from emulating what an engine lacks, which could
        // turn the calls to be recorded into other ones.
        explicit Motor(PinturaGrabada& d) : QPaintEngine(AllFeatures), m_d(d) {}
        // A false here would leave the painter inactive, and nothing would be recorded.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { m_d.imagenes.append(r); }
        // Goes to the same list as the pixmaps, so the test does not depend on which of the two
        // forms the column uses for its picture.
        void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { m_d.imagenes.append(r); }
        void drawTextItem(const QPointF& p, const QTextItem& t) override { m_d.textos.append({p, t.text()}); }
        // Shapes are swallowed here and in the next overrides, so backgrounds or lines drawn by
        // the column do not disturb the counts.
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return User; }

    private:
        PinturaGrabada& m_d;
    };
    // Mutable because paintEngine is const but must give a pointer the painter can write through.
    // The engine stores a reference to its device, so it is a member and lives exactly as long.
    mutable Motor m_motor{*this};
};

} // namespace

// Shows how the conditions combine. Being an administrator makes up for another origin branch and
// for a final last state, but not for a missing writing right or a missing pickup.
TEST(PaginaEstados, NuevoTakesTheWritingRightTheOriginBranchOrAnAdministratorAndALastStateNotFinal)
{
    struct Caso {
        const char* nombre;
        bool cargado, escritura, administrador, origenPropio;
        const char* ultimo;
        bool nuevo;
    };
    // In the REA rows the last state is final: the branch user is refused and the administrator is
    // not. With no states at all there is nothing final, so the branch user may record the first
    // one.
    const Caso casos[] = {
        {"own origin", true, true, false, true, "ALR", true},
        {"an SL profile never gets it", true, false, false, true, "ALR", false},
        {"an SL administrator neither", true, false, true, false, "ALR", false},
        {"another origin branch", true, true, false, false, "ALR", false},
        {"an administrator of another branch", true, true, true, false, "ALR", true},
        {"a final last state", true, true, false, true, "REA", false},
        {"an administrator over a final last state", true, true, true, true, "REA", true},
        {"no states yet", true, true, false, true, "", true},
        {"no pickup", false, true, true, true, "ALR", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EstadosSola p;
        SesionActiva.TipoUsuario = c.administrador ? u"3"_s : u"1"_s;
        // The right is set before the pickup is shown, and the states are opened after both; the
        // rule is asked for once all of them are in place.
        p.recogida.setPermisos(c.escritura, false);
        if (c.cargado)
            p.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_ORI"_s, c.origenPropio ? u"000001"_s : u"000009"_s}});
        QList<dataset::FieldValues> estados;
        // A case with a last state gets two rows, and B_ULT marks the second as the last. In the
        // REA cases this also proves that the rule reads the marked row, as the first is ALR.
        if (*c.ultimo)
            estados = {{{u"I_ID"_s, 1}, {u"V_COD_TIPO_EST"_s, u"ALR"_s}, {u"B_ULT"_s, false}},
                       {{u"I_ID"_s, 2}, {u"V_COD_TIPO_EST"_s, QString::fromLatin1(c.ultimo)},
                        {u"B_ULT"_s, true}}};
        DataModules::openLocal(p.dm.mantenimientos.tbRecEstados, estados);
        p.pagina->CompruebaPermisos(true);
        EXPECT_EQ(p.pagina->Regla(QString::fromUtf16(PaginaEstados::Nuevo)), std::optional(c.nuevo));
        EXPECT_EQ(p.pagina->Boton(QString::fromUtf16(PaginaEstados::Nuevo))->isEnabled(), c.nuevo);
    }
}

TEST(PaginaEstados, ThePickerOffersTheActiveTypesOfPickupsAndOfBoth)
{
    // The parentheses matter: "and" binds tighter than "or", so without them inactive types with
    // 'R' would be offered too.
    EXPECT_EQ(PaginaEstados::FiltroEstados(), u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'R')"_s);
}

// ConfirmaIncidencias gives true when the change of state may go on, either because there was
// nothing to ask or because the user said Yes; false comes only from a No.
TEST(PaginaEstados, AStateThatResolvesIncidentsAsksOnlyOverAnOpenIncidentOfAnAutomaticallyResolvedType)
{
    // The field pregunta tells whether the box must appear, and sigue what the method must return.
    struct Caso {
        const char* nombre;
        const char* estado;
        bool resuelta;
        const char* tipoInc;
        QMessageBox::StandardButton respuesta;
        bool pregunta, sigue;
    };
    const Caso casos[] = {
        {"an open incident resolved automatically, Yes", "RIN", false, "AUT", QMessageBox::Yes, true, true},
        {"an open incident resolved automatically, No", "RIN", false, "AUT", QMessageBox::No, true, false},
        {"its incident resolved already", "RIN", true, "AUT", QMessageBox::Yes, false, true},
        {"an open incident of another type", "RIN", false, "MAN", QMessageBox::Yes, false, true},
        {"a state that resolves nothing", "ALR", false, "AUT", QMessageBox::Yes, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EstadosSola p;
        p.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}});
        DataModules::openLocal(p.dm.consultas.tbConsTipoInc,
                               {{{u"V_COD"_s, u"AUT"_s}, {u"B_RES_AUTO"_s, true}}, {{u"V_COD"_s, u"MAN"_s}, {u"B_RES_AUTO"_s, false}}});
        // Incident 1 is resolved and of the automatic type in every case, so it must never cause
        // the question by itself; incident 2 is the one that varies. A check that did not match
        // the open row with its own type would ask in the MAN case.
        DataModules::openLocal(p.dm.mantenimientos.tbRecIncidencias,
                               {{{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID"_s, 1}, {u"B_RESUELTA"_s, true}, {u"V_COD_TIPO_INC"_s, u"AUT"_s}},
                                {{u"V_COD_REC"_s, u"0000000001"_s}, {u"I_ID"_s, 2}, {u"B_RESUELTA"_s, c.resuelta},
                                 {u"V_COD_TIPO_INC"_s, QString::fromLatin1(c.tipoInc)}}});
        DataModules::openLocal(p.dm.mantenimientos.tbRecIncActuaciones);
        MessageBoxRecorder cajas(c.respuesta);
        // Without a question the recorded answer plays no part: the last three cases have Yes
        // ready and must still show no box.
        EXPECT_EQ(p.pagina->ConfirmaIncidencias(QString::fromLatin1(c.estado)), c.sigue);
        EXPECT_EQ(cajas.texts(), c.pregunta ? QStringList{u"Va a realizar un cambio de estado en el que se marcarán como resueltas las "
                                                          "incidencias que no lo están.\n¿Desea continuar?"_s}
                                            : QStringList{});
        if (!cajas.boxes().isEmpty()) {
            EXPECT_EQ(cajas.boxes().first().title, u"Confirmación"_s);
        }
        // Yes leaves them closed, so that their tab fetches what the server resolved.
        const bool cerradas = c.pregunta && c.sigue;
        // Closed after a Yes that was really asked for; after a No, or with nothing to ask, the
        // loaded rows remain open.
        EXPECT_EQ(p.dm.mantenimientos.tbRecIncidencias.isActive(), !cerradas);
        EXPECT_EQ(p.dm.mantenimientos.tbRecIncActuaciones.isActive(), !cerradas);
        EXPECT_TRUE(p.peticiones.isEmpty()) << "both were open: nothing fetched";
    }
}

// The incidents are open and the actions are not, yet both names are requested, the incidents
// first: one closed table is enough to fetch the pair.
TEST(PaginaEstados, ClosedIncidentTablesAreFetchedBeforeTheQuestionIsWeighed)
{
    EstadosSola p;
    p.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}});
    DataModules::openLocal(p.dm.mantenimientos.tbRecIncidencias);
    MessageBoxRecorder cajas;
    // There is no open incident to resolve, so the change goes on without a box even though RIN
    // resolves incidents.
    EXPECT_TRUE(p.pagina->ConfirmaIncidencias(u"RIN"_s));
    EXPECT_EQ(p.peticiones, (QStringList{u"tbRecIncidencias"_s, u"tbRecIncActuaciones"_s}));
    EXPECT_TRUE(cajas.boxes().isEmpty());
}

// Rows 1 and 3 share ten o'clock and row 2 is at nine, so the place of 1 against 3 is decided by
// the id alone.
TEST(PaginaEstados, EqualTimesKeepTheRecordingOrderAfterTheUserSortsByTime)
{
    EstadosSola p;
    p.muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}});
    const core::DateTime nueve = core::DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    const core::DateTime diez = core::DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    DataModules::openLocal(p.dm.mantenimientos.tbRecEstados,
                           {{{u"I_ID"_s, 1}, {u"D_FEC_HORA_ALTA"_s, diez}, {u"V_COD_TIPO_EST"_s, u"B"_s}},
                            {{u"I_ID"_s, 2}, {u"D_FEC_HORA_ALTA"_s, nueve}, {u"V_COD_TIPO_EST"_s, u"A"_s}},
                            {{u"I_ID"_s, 3}, {u"D_FEC_HORA_ALTA"_s, diez}, {u"V_COD_TIPO_EST"_s, u"A"_s}}});
    widgets::GridTableView& v = p.vista();
    EXPECT_EQ(p.orden(), (QList<int>{3, 1, 2})) << "latest first, equal times by the latest recorded";
    using S = dataset::GridView::SortOrder;
    const struct {
        const char* nombre;
        const char* campo;
        S orden;
        QList<int> ids;
    } pasos[] = {
        {"the time ascending", "D_FEC_HORA_ALTA", S::Ascending, {2, 1, 3}},
        {"the time descending", "D_FEC_HORA_ALTA", S::Descending, {3, 1, 2}},
        {"the state besides: the time and the id still decide", "V_COD_TIPO_EST", S::Ascending, {3, 1, 2}},
    };
    for (const auto& paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        // The steps run on one grid and build on each other: the third finds the time still
        // descending from the second.
        v.setSortOrder(v.columnByField(QString::fromLatin1(paso.campo)), paso.orden);
        EXPECT_EQ(p.orden(), paso.ids);
        // The position is read with value, which gives a null column instead of failing when there
        // is no second key.
        EXPECT_EQ(v.sortedColumns().value(1), v.columnByField(u"I_ID"_s)) << "the id is the second key";
    }
}

// Draws the same column for both pages, in its normal place and as the first visible one, and
// expects the same geometry in the four combinations.
TEST(PaginaEstados, TheCreatorColumnOfBothGridsDrawsItsPictureAndCodeInAnyPosition)
{
    for (const bool primera : {false, true})
        for (const bool asignacion : {false, true}) {
            SCOPED_TRACE(std::string(asignacion ? "assignments" : "states") + (primera ? ", first column" : ""));
            ContextoRecogidaSinHost c;
            // One branch is cast to the base class because the two pages are different types and
            // the conditional needs a common one.
            recogidas::PaginaFormularioRecogida* pagina = asignacion ? static_cast<recogidas::PaginaFormularioRecogida*>(
                                                                           new PaginaAsignacion(c.contexto, &c.paginas))
                                                                     : new PaginaEstados(c.contexto, &c.paginas);
            pagina->Crea(c.comandos);
            dataset::MemTable& tabla = asignacion ? c.dm.mantenimientos.tbRecRepartidor : c.dm.mantenimientos.tbRecEstados;
            // The row names its courier in V_COD_REP_ALTA and gives no value for CI_TIPO_ALTA, so
            // the kind checked further down comes from the table itself.
            DataModules::openLocal(tabla, {{{u"I_ID"_s, 1}, {u"V_COD_REP_ALTA"_s, u"REP01"_s}}});
            auto* vista = pagina->findChild<widgets::GridTableView*>();
            ASSERT_TRUE(vista);
            widgets::GridColumn* alta = vista->columnByField(u"CV_COD_ALTA"_s);
            ASSERT_TRUE(alta && alta->customDraw());
            // Hiding all the other columns is what makes the creator column the first visible one;
            // its index is not changed.
            if (primera)
                for (widgets::GridColumn* col : vista->columns())
                    if (col != alta)
                        col->setVisible(false);
            // Checked before drawing, since the picture and code expected below are those of a
            // courier.
            ASSERT_EQ(tabla.value(u"CI_TIPO_ALTA"_s).toInt(), 0) << "a courier's row";
            PinturaGrabada dispositivo;
            QPainter pintor(&dispositivo);
            QStyleOptionViewItem opcion;
            // An origin away from zero, so that a drawing which forgot the cell's offset would be
            // noticed.
            const QRect celda(40, 20, 300, 30);
            EXPECT_TRUE(alta->customDraw()({&pintor, &opcion, celda, u"REP01"_s, core::Variant(u"REP01"_s), 0, false, alta}));
            // Taken while the painter is still active, because its font is needed to turn the
            // baseline into the top of the text.
            const qreal ascenso = QFontMetricsF(pintor.font()).ascent();
            pintor.end();
            ASSERT_EQ(dispositivo.imagenes.size(), 1);
            // The picture starts 5 pixels inside the cell, 40 + 5 = 45, and is centred in height:
            // the middle is 20 + 15 = 35, less half of 16 gives 27.
            EXPECT_EQ(dispositivo.imagenes.first(), QRectF(45, 20 + 15 - 8, 16, 16));
            ASSERT_EQ(dispositivo.textos.size(), 1);
            EXPECT_EQ(dispositivo.textos.first().texto, u"REP01"_s);
            // The text begins 5 pixels after the picture: 45 + 16 + 5 = 66.
            EXPECT_DOUBLE_EQ(dispositivo.textos.first().punto.x(), 66);
            // The text's top is 3 pixels below the cell's: the baseline is its ascent further down.
            EXPECT_NEAR(dispositivo.textos.first().punto.y() - ascenso, 23, 1);
        }
}

// Crea is not called here, so the buttons must already exist with their captions once the pages
// are built and added. The tabs need AnadeA, as their captions are looked up by the page's index.
TEST(PaginaEstados, TheTabsAndButtonsOfTheStatesAndTheAssignmentsShowTheirCaptions)
{
    ContextoRecogidaSinHost c;
    auto* estados = new PaginaEstados(c.contexto, &c.paginas);
    auto* asignacion = new PaginaAsignacion(c.contexto, &c.paginas);
    estados->AnadeA(c.paginas);
    asignacion->AnadeA(c.paginas);
    const struct {
        recogidas::PaginaFormularioRecogida* pagina;
        const char* boton;
        QString caption;
    } casos[] = {
        {estados, "", u"&Estados"_s},
        {estados, "tbtnNuevoEstado", u"Nuevo"_s},
        {estados, "tbtnRefrescarEstados", u"Refrescar"_s},
        {asignacion, "", u"&Asignación"_s},
        {asignacion, "tbtnRefrescarAsignacion", u"Refrescar"_s},
    };
    // An entry that names no button stands for the page's tab; the ampersand in those captions
    // marks the shortcut letter and is part of the text compared.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.boton);
        if (*caso.boton)
            EXPECT_EQ(caso.pagina->Boton(QString::fromLatin1(caso.boton))->text(), caso.caption);
        else
            EXPECT_EQ(c.paginas.tabText(c.paginas.indexOf(caso.pagina)), caso.caption);
    }
}
