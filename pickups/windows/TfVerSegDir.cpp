#include "pickups/windows/TfVerSegDir.h"

#include "data/TfcdmMantenimientos.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMenu>

using namespace Qt::Literals::StringLiterals;

namespace {

// The grid's columns in their order: field and caption.
constexpr std::pair<const char16_t*, const char16_t*> verSegDirColumnas[] = {
    {u"V_CP", u"Código postal"},  {u"V_TIPO_VIA", u"Tipo vía"},           {u"V_DIR", u"Dirección"}, {u"V_NUM", u"Número"},
    {u"V_PISO", u"Piso"},         {u"D_FEC_HORA_ALTA", u"Fecha / hora alta"}, {u"B_ULT", u"Última"},
};

// The report base's commands the list neither shows nor runs.
constexpr const char16_t* verSegDirOcultos[] = {
    u"bbtnAplicarFiltro", u"bbtnImprimir", u"bbtnFiltroAv", u"bbtnBorraFiltros", u"bbtnExportar", u"bbtnExpExcel",
    u"bbtnExpHtml",       u"bbtnExpTexto", u"bbtnExpXML",   u"bbtnRejilla",      u"bbtnAgrupar",  u"bbtnColapsar",
    u"bbtnExpandir",      u"bbtnSelMultiple", u"bbtnAutoajustar", u"bbtnAjustarAncAdec", u"bbtnPrimero", u"bbtnAnterior",
    u"bbtnSiguiente",     u"bbtnUltimo",
};

} // namespace

TfVerSegDir::TfVerSegDir(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fVerSegDir"_s);
    resize(640, 320);
}

void TfVerSegDir::FormCreate()
{
    TfInfBase::FormCreate();
    setCierraTabla(false);
    pnFiltro()->hide();
    for (const char16_t* nombre : verSegDirOcultos) {
        QAction* a = barmngInfBase()->action(QString::fromUtf16(nombre));
        if (QMenu* submenu = barmngInfBase()->menu(QString::fromUtf16(nombre)))
            a = submenu->menuAction();
        if (a) {
            a->setVisible(false);
            a->setEnabled(false);
        }
    }
}

void TfVerSegDir::FormShow()
{
    const bool envio = m_procedencia == u"E";
    setWindowTitle(envio ? u"Segundas direcciones del envío"_s : u"Segundas direcciones de la recogida"_s);
    widgets::GridTableView& vista = *grdInfBase();
    vista.setTable(envio ? &fcdmMantenimientos->tbConsSegDirEnv : &fcdmMantenimientos->tbConsSegDirRec);
    if (vista.columns().isEmpty()) {
        for (const auto& [campo, titulo] : verSegDirColumnas)
            vista.addColumn(u"grdInfBase"_s + QString::fromUtf16(campo), QString::fromUtf16(campo), QString::fromUtf16(titulo));
    }
    TfInfBase::FormShow();
}

void TfVerSegDir::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    setAyudaTeclado(grInfBase(), u"[F4] Autoajustar ancho columnas, [Esc] Cerrar"_s);
}
