/*
 * Steps a NavegacionDestinos through a record's own stop and the rows of a MemTable, and checks
 * the row reached, the table's state, the counter text and the callbacks that ran. The navigation
 * holds no view of its own here: it reads and switches the fixture's filas flag through callbacks,
 * and others append to pasos. The own stop counts as number one, so the first row is the second
 * stop. The fixture fills the table and goes back to its first row before a test takes a step.
 */
#include "framework/forms/NavegacionDestinos.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// A made-up record with its stops: the record's own stop and a table of further ones, the view
// switched by a flag, what each step ran noted.
struct Paradas {
    MemTable tabla;
    QLabel contador;
    // True while a row is shown, false while the own stop is; the navigation both reads and writes
    // it.
    bool filas = false;
    bool editar = true;
    bool principalHecho = false;
    QStringList pasos;
    // The callbacks capture this, so a Paradas must stay where it was built and not be copied or
    // moved.
    NavegacionDestinos navegacion{{[this] { return &tabla; },
                                   [this] { return filas; },
                                   [this](bool f) { filas = f; },
                                   [this] { return editar; },
                                   [this] { return principalHecho; },
                                   {},
                                   NavegacionDestinos::Numeracion::Posicion,
                                   [this](bool fila) { pasos.append(fila ? u"fila"_s : u"propia"_s); },
                                   [this] { pasos.append(u"nueva"_s); },
                                   [this] { pasos.append(u"mostrada"_s); },
                                   [this] { pasos.append(u"fin"_s); }}};

    explicit Paradas(int n, NavegacionDestinos::Numeracion numeracion = NavegacionDestinos::Numeracion::Posicion)
    {
        tabla.setFields(dataset::FieldDefParser::parse(u"V_NOM t10"_s));
        tabla.open();
        for (int i = 1; i <= n; ++i) {
            tabla.append();
            tabla.setValue(0, u"P%1"_s.arg(i));
            tabla.post();
        }
        // Appending leaves the table on the last row; without this the first step to a row would
        // not start from P1.
        tabla.first();
        // The creation variant passes no callbacks for editing or for noting steps, so pasos stays
        // empty with it.
        if (numeracion == NavegacionDestinos::Numeracion::Creacion)
            navegacion = NavegacionDestinos({[this] { return &tabla; }, [this] { return filas; }, [this](bool f) { filas = f; }, {}, {}, {},
                                             numeracion, {}, {}, {}, {}});
        // Set only now, because the assignment above replaces the whole navigation object.
        navegacion.setContador(&contador);
        navegacion.ActualizaContadorDestinos();
    }
    QString nombre() const { return tabla.value(u"V_NOM"_s).toString(); }
};

} // namespace

TEST(NavegacionDestinos, ARowIsCountedByItsPositionOrByItsCreationNumberAfterADelete)
{
    for (const auto numeracion : {NavegacionDestinos::Numeracion::Posicion, NavegacionDestinos::Numeracion::Creacion}) {
        const bool creacion = numeracion == NavegacionDestinos::Numeracion::Creacion;
        SCOPED_TRACE(creacion ? "creation" : "position");
        Paradas p(3, numeracion);
        p.navegacion.DestinoSiguiente();
        // Removes P1 and leaves the table on P2, with two rows and the own stop: three stops in
        // all.
        p.tabla.deleteRecord();
        p.navegacion.ActualizaContadorDestinos();
        EXPECT_EQ(p.nombre(), u"P2"_s);
        // By position P2 is now row 1, plus the own stop, so 2/3. By creation it is still row 2,
        // plus the own stop, so 3/3.
        EXPECT_EQ(p.contador.text(), creacion ? u"3/3"_s : u"2/3"_s) << "the second row, once the first is gone";
        p.navegacion.NuevoDestino();
        EXPECT_EQ(p.contador.text(), u"4/4"_s) << "a row being appended is the last";
    }
}

TEST(NavegacionDestinos, EachStepPostsMovesEditsAndSaysWhatItShows)
{
    struct Caso {
        const char* nombre;
        // The number of rows to create, unlike the flag of the same name in Paradas.
        int filas;
        bool principalHecho;
        bool editar;
        std::function<void(NavegacionDestinos&)> pasos;
        QString parada; // the row the table is on; empty: the own stop shown
        QString contador;
        QStringList vistos;
    };
    using N = NavegacionDestinos;
    // The end callback, noted as fin, runs once for each step, even for one that moves nowhere.
    // With the own stop done, the first stop is row P1, and going back from it notes only fin.
    const QList<Caso> casos{
        {"next from the own stop", 2, false, true, [](N& n) { n.DestinoSiguiente(); }, u"P1"_s, u"2/3"_s, {u"fila"_s, u"fin"_s}},
        {"next without rows does nothing", 0, false, true, [](N& n) { n.DestinoSiguiente(); }, {}, u"1/1"_s, {u"fin"_s}},
        {"last", 3, false, true, [](N& n) { n.UltimoDestino(); }, u"P3"_s, u"4/4"_s, {u"fila"_s, u"fin"_s}},
        {"previous from the first row to the own stop", 2, false, true,
         [](N& n) {
             n.DestinoSiguiente();
             n.DestinoAnterior();
         },
         {}, u"1/3"_s, {u"fila"_s, u"fin"_s, u"propia"_s, u"fin"_s}},
        {"previous on the first row once the own stop is done stays", 2, true, true,
         [](N& n) {
             n.PrimerDestino();
             n.DestinoAnterior();
         },
         u"P1"_s, u"2/3"_s, {u"fila"_s, u"fin"_s, u"fin"_s}},
        {"first goes to the own stop", 2, false, true,
         [](N& n) {
             n.UltimoDestino();
             n.PrimerDestino();
         },
         {}, u"1/3"_s, {u"fila"_s, u"fin"_s, u"propia"_s, u"fin"_s}},
        {"a new row", 1, false, true, [](N& n) { n.NuevoDestino(); }, QString(), u"3/3"_s, {u"nueva"_s, u"mostrada"_s, u"fin"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Paradas p(c.filas);
        p.principalHecho = c.principalHecho;
        p.editar = c.editar;
        c.pasos(p.navegacion);
        // A row being inserted has an empty parada too, but the own stop is not shown then, so
        // that case skips both branches and rests on the counter and the steps.
        if (c.parada.isEmpty() && p.tabla.state() != MemTable::State::Insert) {
            EXPECT_FALSE(p.filas);
        } else if (!c.parada.isEmpty()) {
            EXPECT_TRUE(p.filas);
            EXPECT_EQ(p.nombre(), c.parada);
            // A step that only posts leaves the row in browse.
            EXPECT_EQ(p.tabla.state(), c.principalHecho ? MemTable::State::Browse : MemTable::State::Edit);
        }
        EXPECT_EQ(p.contador.text(), c.contador);
        EXPECT_EQ(p.pasos, c.vistos);
    }
}

TEST(NavegacionDestinos, ARowMovedToStaysInBrowseWhenTheRecordIsNotEditedAndAMovePostsTheRowFirst)
{
    Paradas p(2);
    p.editar = false;
    p.navegacion.UltimoDestino();
    EXPECT_EQ(p.tabla.state(), MemTable::State::Browse);
    p.editar = true;
    p.navegacion.NuevoDestino();
    // Leaves the new row unposted, so that the step back has something to post before it moves to
    // P2.
    p.tabla.setValue(0, u"NUEVA"_s);
    p.navegacion.DestinoAnterior();
    EXPECT_EQ(p.tabla.recordCount(), 3) << "the new row was posted";
    EXPECT_EQ(p.nombre(), u"P2"_s);
    p.navegacion.UltimoDestino();
    EXPECT_EQ(p.nombre(), u"NUEVA"_s);
}
