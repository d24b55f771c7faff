// The filter pages of the courier assignment on their own: a plain window and the model over local
// tables as their context, no server.

#include "distribution/assignment/FiltroInfAsigRep.h"
#include "distribution/assignment/ModeloInfAsigRep.h"
#include "distribution/assignment/PaginaAsignacionRep.h"
#include "distribution/assignment/PaginaEstadoRep.h"
#include "distribution/assignment/PaginaFiltroAsigRep.h"

#include "base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives a page the context it needs without the report's real window. The order of the members
// matters: the command list and the tabs are built on ventana and the model on tables of d, so
// those come first. Destruction runs the other way, and the window goes, with its tabs, before the
// tables do.
struct PaginasAsigRepPrueba {
    // The members are built before this body runs, so sesion is already in place when the agency
    // of the session is changed.
    PaginasAsigRepPrueba()
    {
        SesionActiva.CodAgencia = u"000001"_s;
        pestanas->show();
    }
    ContextoPagina<ModeloInfAsigRep> contexto() { return {*ventana, modelo}; }
    // Adds the page to the tabs and then creates it, in that order, and hands it back as a
    // reference so that a test can go straight to its controls.
    template <class Pagina>
    Pagina& anade(Pagina* p)
    {
        p->AnadeA(*pestanas);
        p->Crea(comandos);
        return *p;
    }

    testsupport::SesionActivaGuard sesion;
    DataModules d;
    std::unique_ptr<TfFormBase> ventana{TfFormBase::Nuevo<TfFormBase>()};
    ModeloInfAsigRep modelo{d.consultas.tbInfAsigRep, d.consultas.tbInfNoPermiteAsigRep};
    ComandosFormulario comandos{ventana.get()};
    // A child of the window, which deletes it, so there is no delete for this pointer.
    QTabWidget* pestanas = new QTabWidget(ventana.get());
};

TEST(PaginasInfAsigRep, TheLastStatesListOffersTheActiveShipmentStatesAndReadsBackWhatIsTicked)
{
    PaginasAsigRepPrueba p;
    // Two states pass the page's filter and two fail for different reasons: OLD is not active, and
    // REC is active but applies to "R", which is neither "A" nor "E".
    DataModules::openLocal(p.d.consultas.tbConsTipoEstados,
                           {{{u"V_COD"_s, u"TRA"_s}, {u"V_DES"_s, u"En tránsito"_s}, {u"B_ACTIVO"_s, true}, {u"V_APLICABLE"_s, u"E"_s}},
                            {{u"V_COD"_s, u"ENT"_s}, {u"V_DES"_s, u"Entregado"_s}, {u"B_ACTIVO"_s, true}, {u"V_APLICABLE"_s, u"A"_s}},
                            {{u"V_COD"_s, u"OLD"_s}, {u"V_DES"_s, u"Antiguo"_s}, {u"B_ACTIVO"_s, false}, {u"V_APLICABLE"_s, u"A"_s}},
                            {{u"V_COD"_s, u"REC"_s}, {u"V_DES"_s, u"Recogida"_s}, {u"B_ACTIVO"_s, true}, {u"V_APLICABLE"_s, u"R"_s}}});
    auto& estados = p.anade(new distribucion::PaginaListaAsigRep(
        {u"tsUltEstado"_s, u"Últ. Estado Env."_s, u"chlbTipoEst"_s, u"chbTodosTipoEst"_s, u"Todos"_s, &FiltroInfAsigRep::estados,
         [&p]() -> dataset::MemTable& { return p.d.consultas.tbConsTipoEstados; }, u"V_DES"_s,
         u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s},
        p.contexto()));
    // ENT comes first although TRA was loaded before it, so the order is not that of the table.
    // The item indexes used below depend on it: 0 is ENT and 1 is TRA.
    ASSERT_EQ(estados.Codigos(), (QStringList{u"ENT"_s, u"TRA"_s}));
    // Only the beginning and the end of the text are checked, which leaves the spacing between
    // code and dash free.
    EXPECT_TRUE(estados.chlbLista()->itemText(1).startsWith(u"TRA"_s));
    EXPECT_TRUE(estados.chlbLista()->itemText(1).endsWith(u" - En tránsito"_s));

    // Reads into a new filter each time, so a value left from an earlier read cannot pass for the
    // current one.
    const auto lee = [&estados] {
        FiltroInfAsigRep f;
        estados.Lee(f);
        return f.estados;
    };
    EXPECT_TRUE(lee().todos);
    EXPECT_EQ(lee().codigos, (QStringList{u"ENT"_s, u"TRA"_s}));
    // Unticking an item unticks the box and leaves the other item.
    estados.chlbLista()->setItemChecked(0, false);
    EXPECT_FALSE(lee().todos);
    EXPECT_EQ(lee().codigos, QStringList{u"TRA"_s});
    // Works in both directions: ticking the box ticks the two items again, and unticking it clears
    // them both.
    estados.chbTodas()->setChecked(true);
    EXPECT_EQ(lee().codigos.size(), 2);
    estados.chbTodas()->setChecked(false);
    EXPECT_TRUE(lee().codigos.isEmpty());
    FiltroInfAsigRep f;
    // The dates are filled in so that their absence cannot be what makes the query invalid. With
    // no state ticked there must be no valid query, rather than one without a condition on the
    // state.
    f.desde = f.hasta = QDate(2024, 5, 6);
    estados.Lee(f);
    EXPECT_FALSE(ConsultaInfAsigRep(f, u"000001"_s, QString()).asignable.isValid());
}

TEST(PaginasInfAsigRep, TheStatePageWritesEachChoice)
{
    const struct {
        // These are positions in the combos, so the order of their items is part of what is
        // tested. For the two three-way combos, 0 is All, 1 is Yes and 2 is No.
        int estado, franja, concertado, modificados;
        EstadoRepInfAsigRep estadoRep;
        FranjaInfAsigRep franjaRep;
        ThreeWay concertadoRep, modificadosRep;
    } casos[] = {
        {2, 0, 0, 0, EstadoRepInfAsigRep::SinAsignar, FranjaInfAsigRep::Todos, ThreeWay::All, ThreeWay::All},
        {0, 1, 1, 2, EstadoRepInfAsigRep::Todos, FranjaInfAsigRep::SinFranja, ThreeWay::Yes, ThreeWay::No},
        {1, 2, 2, 1, EstadoRepInfAsigRep::Asignado, FranjaInfAsigRep::Manana, ThreeWay::No, ThreeWay::Yes},
        {1, 3, 0, 0, EstadoRepInfAsigRep::Asignado, FranjaInfAsigRep::Tarde, ThreeWay::All, ThreeWay::All},
    };
    PaginasAsigRepPrueba p;
    auto& estado = p.anade(new distribucion::PaginaEstadoRep(p.contexto()));
    // Checked before the loop touches the combo: the page opens on this choice, which is position
    // 2 and not the first.
    EXPECT_EQ(estado.cbbEstadoRep->currentText(), u"Sin asignar"_s);
    for (const auto& c : casos) {
        // Puts the four positions into one number to tell the cases apart: 0, 1, 1 and 2 give 112.
        SCOPED_TRACE(c.estado * 1000 + c.franja * 100 + c.concertado * 10 + c.modificados);
        estado.cbbEstadoRep->setCurrentIndex(c.estado);
        estado.cbbFranjaHoraria->setCurrentIndex(c.franja);
        estado.cbbHorarioConcertado->setCurrentIndex(c.concertado);
        estado.cbbModificados->setCurrentIndex(c.modificados);
        FiltroInfAsigRep f;
        estado.Lee(f);
        EXPECT_EQ(f.estadoRep, c.estadoRep);
        EXPECT_EQ(f.franja, c.franjaRep);
        EXPECT_EQ(f.concertado, c.concertadoRep);
        EXPECT_EQ(f.modificados, c.modificadosRep);
    }
}

TEST(PaginasInfAsigRep, AConditionWithoutItsValueIsDroppedAtTheNextRead)
{
    // In the second case both boxes are ticked, but the point is only blanks and no date is given,
    // so both conditions must go. The third has a point but its box is not ticked, so the point
    // must not be sent.
    const struct {
        bool lecturas;
        QString punto;
        bool cambiar;
        bool fecha;
        QString puntoEnviado;
        bool fechaEnviada;
    } casos[] = {
        {true, u"PL0001"_s, true, true, u"PL0001"_s, true},
        {true, u"  "_s, true, false, QString(), false},
        {false, u"PL0001"_s, false, true, QString(), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.punto.toStdString());
        PaginasAsigRepPrueba p;
        auto& a = p.anade(new distribucion::PaginaAsignacionRep(p.contexto()));
        a.chbLecturas->setChecked(c.lecturas);
        a.beCodPuntoLect->setText(c.punto);
        a.chbCambiarFecha->setChecked(c.cambiar);
        if (c.fecha)
            a.deFecEntr->setDate(core::DateTime::fromDate(QDate(2024, 5, 7)));
        // The reading point and the date are editable only while their boxes are ticked.
        EXPECT_EQ(a.beCodPuntoLect->isEnabled(), c.lecturas);
        EXPECT_EQ(a.deFecEntr->isEnabled(), c.cambiar);
        // The values and the boxes are checked after this call. In the second case it has to leave
        // both boxes unticked, so the page shows what will really apply.
        a.CompruebaCondiciones();
        EXPECT_EQ(a.PuntoLectura(), c.puntoEnviado);
        EXPECT_EQ(a.FechaNueva().isEmpty(), !c.fechaEnviada);
        EXPECT_EQ(a.chbLecturas->isChecked(), !c.puntoEnviado.isEmpty());
        EXPECT_EQ(a.chbCambiarFecha->isChecked(), c.fechaEnviada);
    }
}

TEST(PaginasInfAsigRep, WithoutTheDateChangeOnlyTheLabelFieldFollowsTheRight)
{
    PaginasAsigRepPrueba p;
    auto& a = p.anade(new distribucion::PaginaAsignacionRep(p.contexto()));
    a.chbCambiarFecha->setChecked(true);
    a.deFecEntr->setDate(core::DateTime::fromDate(QDate(2024, 5, 7)));
    a.AplicaPermisos(false, false);
    EXPECT_FALSE(a.meEnvio->isEnabled());
    // isHidden() tells whether the control itself was hidden. isVisible() would also be false just
    // because the window around it is not shown, and here it never is.
    EXPECT_TRUE(a.chbCambiarFecha->isHidden());
    EXPECT_TRUE(a.deFecEntr->isHidden());
    // A hidden date is never sent.
    EXPECT_TRUE(a.FechaNueva().isEmpty());
    // The box and the date keep their values while hidden, so the date counts again as soon as the
    // right is back, without being typed anew.
    a.AplicaPermisos(true, true);
    EXPECT_TRUE(a.meEnvio->isEnabled());
    EXPECT_FALSE(a.FechaNueva().isEmpty());
}

TEST(PaginasInfAsigRep, TheReadingPointsOfferedAreTheBranchsOwnAndTheAdministratorsOnesOnlyToAdministrators)
{
    PaginasAsigRepPrueba p;
    dataset::MemTable& puntos = p.d.consultas.tbConsPuntoLect;
    // Builds a reading point from its code, branch, active flag, client, type and
    // administrators-only flag, in that order.
    const auto punto = [](const char* cod, const char* age, bool activo, const char* cli, const char* tipo, bool admin) {
        return dataset::FieldValues{{u"V_COD"_s, QString::fromLatin1(cod)},   {u"V_COD_AGE"_s, QString::fromLatin1(age)},
                                    {u"B_ACTIVO"_s, activo},                  {u"V_COD_CLI"_s, QString::fromLatin1(cli)},
                                    {u"V_TIPO"_s, QString::fromLatin1(tipo)}, {u"B_SOLO_ADMIN"_s, admin}};
    };
    // P1 is the one offered to everybody. Each of the others differs from it in a single field: P2
    // in the branch, P3 in being inactive, P4 in having a client, P5 and P6 in the type, and P7 in
    // being for administrators only. A point wrongly offered thus names the condition that failed.
    DataModules::openLocal(puntos, {punto("P1", "000001", true, "", "O", false), punto("P2", "000002", true, "", "O", false),
                                    punto("P3", "000001", false, "", "O", false), punto("P4", "000001", true, "C1", "O", false),
                                    punto("P5", "000001", true, "", "A", false), punto("P6", "000001", true, "", "C", false),
                                    punto("P7", "000001", true, "", "O", true)});
    for (const auto& [tipo, esperados] : {std::pair{u"1"_s, QStringList{u"P1"_s}}, {u"2"_s, QStringList{u"P1"_s, u"P7"_s}},
                                         {u"3"_s, QStringList{u"P1"_s, u"P7"_s}}}) {
        SCOPED_TRACE(tipo.toStdString());
        // The filter's text depends on the type of user in the session, so the type has to be set
        // before the filter is asked for. Types 2 and 3 also get P7.
        SesionActiva.TipoUsuario = tipo;
        puntos.setFilter(distribucion::PaginaAsignacionRep::FiltroPuntosLectura());
        puntos.setFiltered(true);
        QStringList vistos;
        for (puntos.first(); !puntos.eof(); puntos.next())
            vistos << puntos.value(u"V_COD"_s).toString();
        // Switched off so that the next type starts from the whole table.
        puntos.setFiltered(false);
        EXPECT_EQ(vistos, esperados);
    }
}

} // namespace
