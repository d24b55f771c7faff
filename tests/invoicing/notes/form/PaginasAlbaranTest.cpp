#include "invoicing/notes/form/PaginaAlbaran.h"
#include "invoicing/notes/form/PaginasDatosAlbaran.h"

#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/CampoCodigo.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "tests/support/ContextoPaginaSinHost.h"

#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using facturacion::AlbaranMostrado;
using facturacion::PaginaAlbaran;
using facturacion::PaginaDatosAdicionales;
using facturacion::PaginaDatosAlbaran;

// The note's model over the invoicing module's own tables on the local data modules.
template <>
struct ModeloSinHost<AlbaranMostrado> {
    explicit ModeloSinHost(DataModules& dm)
        : sinc{dm.client}, modelo{dm.mantenimientos, dm.consultas,
                                  facturacion::TablasAlbaran{sinc.tbAlbaranes, sinc.tbAlbAvisos, sinc.tbServPuente, sinc.tbConsClientes,
                                                             sinc.tbConsArticulos, sinc.tbConsRepartidores, sinc.tbConsRutas,
                                                             sinc.tbConsVarGen}}
    {
    }
    TfcdmSincFactu sinc;
    AlbaranMostrado modelo;
};

namespace {

// The three pages alone, with every command of the toolbar the form gives, and the sub-number box.
struct PaginasAlbaranSolas : ContextoPaginaSinHost<AlbaranMostrado> {
    PaginasAlbaranSolas()
    {
        fuente.setTable(&sinc.tbAlbaranes);
        const auto sub = [this] { return subalbaran; };
        const auto nada = [] {};
        general = crea<PaginaAlbaran>(PaginaAlbaran::Contexto{fuente, sub, [](bool) {}, nada, nada, nada, nada});
        datos = crea<PaginaDatosAlbaran>(facturacion::PaginaDatosNota::Contexto{fuente, sub});
        adicionales = crea<PaginaDatosAdicionales>(facturacion::PaginaDatosNota::Contexto{fuente, sub});
    }
    void reglas()
    {
        general->HabilitaBotones();
        datos->HabilitaBotones();
        adicionales->HabilitaBotones();
    }
    QAction* boton(const char16_t* nombre) const { return general->Boton(QString::fromUtf16(nombre)); }

    widgets::DataSource fuente;
    QString subalbaran = u"001"_s;
    PaginaAlbaran* general = nullptr;
    PaginaDatosAlbaran* datos = nullptr;
    PaginaDatosAdicionales* adicionales = nullptr;
};

} // namespace

// The toolbar by the profile's rights, the editing state and the mode: "LE" alone leaves "Borrar"
// disabled, "SL" leaves nothing enabled; editing enables only "Grabar" and "Cancelar"; the print
// buttons, which have no action, stay disabled whatever their rule says.
TEST(PaginasAlbaran, TheToolbarFollowsRightsStateAndMode)
{
    using M = AlbaranMostrado::TModoDatos;
    struct Caso {
        const char* nombre;
        bool puedeEditar, puedeBorrar, editando;
        M modo;
        QStringList habilitados;
        bool reglaGrabarImpr;
    };
    const Caso casos[]{
        {"LE sin BorraAlbaran", true, false, false, M::modEdicion, {u"tbtnNuevo"_s, u"tbtnNuevoUrbano"_s, u"tbtnEditar"_s}, false},
        {"LE con BorraAlbaran", true, true, false, M::modEdicion,
         {u"tbtnNuevo"_s, u"tbtnNuevoUrbano"_s, u"tbtnEditar"_s, u"tbtnBorrar"_s}, false},
        {"SL", false, true, false, M::modEdicion, {}, false},
        {"editando", true, true, true, M::modEdicion, {u"tbtnGrabar"_s, u"tbtnCancelar"_s}, true},
        {"insertando", true, true, true, M::modInsercion, {u"tbtnGrabar"_s, u"tbtnCancelar"_s}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PaginasAlbaranSolas p;
        p.modelo.setPuedeEditar(c.puedeEditar);
        p.modelo.setPuedeBorrar(c.puedeBorrar);
        p.modelo.setModoDatos(c.modo);
        p.modelo.setEditando(c.editando);
        p.reglas();
        QStringList habilitados;
        for (const QString& b : p.general->BotonesReglas())
            if (p.general->Boton(b)->isEnabled())
                habilitados << b;
        EXPECT_EQ(habilitados, c.habilitados);
        EXPECT_EQ(p.general->Regla(u"tbtnGrabarImpr"_s), c.reglaGrabarImpr);
        EXPECT_EQ(p.general->Regla(u"tbtnImprEtiqueta"_s), !c.editando);
        for (const char16_t* panel : {PaginaAlbaran::PanelFecha, PaginaAlbaran::PanelOri})
            EXPECT_EQ(p.general->findChild<QWidget*>(QString::fromUtf16(panel))->isEnabled(), c.editando);
        EXPECT_EQ(p.datos->Panel()->isEnabled(), c.editando);
        EXPECT_EQ(p.adicionales->Panel()->isEnabled(), c.editando);
    }
}

// A local note (sub-number "000") hides the print buttons, their separator, the article, the route
// and the data pages' contents; any other sub-number shows them.
TEST(PaginasAlbaran, ALocalNoteHidesWhatItHasNot)
{
    for (const QString& sub : {u"000"_s, u"001"_s, QString()}) {
        SCOPED_TRACE(sub.toStdString());
        PaginasAlbaranSolas p;
        p.subalbaran = sub;
        p.reglas();
        const bool visible = sub != u"000"_s;
        for (const QString& b : {u"tbtnImprEtiqueta"_s, u"tbtnImprAlbaran"_s, u"sepGrabar"_s, u"tbtnGrabarImpr"_s})
            EXPECT_EQ(p.general->Boton(b)->isVisible(), visible) << b.toStdString();
        for (CampoCodigo* c : {p.general->Articulo, p.general->Ruta})
            for (QWidget* w : c->controles())
                EXPECT_EQ(!w->isHidden(), visible) << w->objectName().toStdString();
        for (const QString& b : {u"tbtnNuevo"_s, u"tbtnGrabar"_s, u"tbtnCancelar"_s})
            EXPECT_TRUE(p.general->Boton(b)->isVisible()) << b.toStdString();
        EXPECT_EQ(!p.datos->Panel()->isHidden(), visible);
        EXPECT_EQ(!p.adicionales->Panel()->isHidden(), visible);
    }
}

// The captions the user reads: the pages, the toolbar in its order, and the print buttons' hint
// that they print nothing yet.
TEST(PaginasAlbaran, CaptionsAreTheSystems)
{
    PaginasAlbaranSolas p;
    EXPECT_EQ(p.paginas.tabText(0), u"&Albarán"_s);
    EXPECT_EQ(p.paginas.tabText(1), u"Datos del albarán"_s);
    EXPECT_EQ(p.paginas.tabText(2), u"Datos adicionales"_s);
    const std::pair<const char16_t*, QString> barra[]{{PaginaAlbaran::Nuevo, u"Nuevo albarán nacional/internacional"_s},
                                                      {PaginaAlbaran::NuevoUrbano, u"Nuevo albarán local"_s},
                                                      {PaginaAlbaran::Editar, u"Editar"_s},
                                                      {PaginaAlbaran::Borrar, u"Borrar"_s},
                                                      {PaginaAlbaran::ImprEtiqueta, u"Imprimir etiqueta"_s},
                                                      {PaginaAlbaran::ImprAlbaran, u"Imprimir albarán"_s},
                                                      {PaginaAlbaran::Grabar, u"Grabar"_s},
                                                      {PaginaAlbaran::GrabarImpr, u"Grabar e imprimir etiqueta"_s},
                                                      {PaginaAlbaran::Cancelar, u"Cancelar"_s},
                                                      {PaginaAlbaran::AvisosRem, u"Avisos al remitente"_s},
                                                      {PaginaAlbaran::AvisosDes, u"Avisos al destinatario"_s}};
    QStringList orden;
    for (const auto& [nombre, caption] : barra) {
        QAction* a = p.boton(nombre);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), caption);
        orden << QString::fromUtf16(nombre);
    }
    QStringList enBarra;
    for (QAction* a : p.general->findChild<QToolBar*>(QString::fromUtf16(PaginaAlbaran::Barra))->actions())
        if (!a->isSeparator())
            enBarra << a->objectName();
    EXPECT_EQ(enBarra, orden);
    for (const char16_t* imprime : {PaginaAlbaran::ImprEtiqueta, PaginaAlbaran::ImprAlbaran, PaginaAlbaran::GrabarImpr})
        EXPECT_EQ(p.boton(imprime)->toolTip(), p.boton(imprime)->text() + u" (todavía no imprime nada)"_s);
}

// The nine code boxes are named header fields bound to the note's codes, their ellipsis disabled.
TEST(PaginasAlbaran, TheNineCodeBoxesShowTheNotesCodes)
{
    PaginasAlbaranSolas p;
    const std::pair<CampoCodigo*, QString> campos[]{
        {p.general->AgenciaOrigen, u"V_COD_AGE_ORI"_s}, {p.general->AgenciaDestino, u"V_COD_AGE_DES"_s},
        {p.general->Articulo, u"V_COD_ARTI"_s},         {p.general->Cliente, u"V_COD_CLI"_s},
        {p.general->Departamento, u"V_COD_CLI_DEP"_s},  {p.datos->Pais, u"V_COD_PAIS"_s},
        {p.general->Repartidor, u"V_COD_REP"_s},        {p.general->Ruta, u"V_COD_RUTA"_s},
        {p.adicionales->SalidaRuta, u"V_COD_SAL_RUTA"_s}};
    dataset::MemTable& nota = p.sinc.tbAlbaranes;
    AbreTablaVacia(nota);
    nota.append();
    int codigo = 0;
    for (const auto& [campo, nombre] : campos)
        nota.setValue(nombre, QString::number(++codigo));
    codigo = 0;
    for (const auto& [campo, nombre] : campos) {
        SCOPED_TRACE(nombre.toStdString());
        EXPECT_TRUE(campo->codigo()->objectName().startsWith(u"bebdCod"_s));
        EXPECT_EQ(campo->codigo()->text(), QString::number(++codigo));
        ASSERT_FALSE(campo->codigo()->buttons().isEmpty());
        for (const widgets::ButtonEdit::Button& b : campo->codigo()->buttons())
            EXPECT_FALSE(b.action->isEnabled());
    }
}
