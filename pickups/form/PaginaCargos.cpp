#include "pickups/form/PaginaCargos.h"

#include "framework/base/appGlobales.h"
#include "framework/forms/CargadorPestanas.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaCargos::PaginaCargos(ContextoPaginaRecogida& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Cargos"_s, contexto, padre)
{
    ConBarra(nombreSistema(Barra), {{nombreSistema(Nuevo), u"Nuevo"_s}, {nombreSistema(Editar), u"Detalle"_s}});
}

QStringList PaginaCargos::ColumnasUsuarioAgencia()
{
    return {u"CF_PRECIO"_s, u"CF_TOTAL"_s, u"CV_TIPO"_s};
}

QStringList PaginaCargos::ColumnasOtrosUsuarios()
{
    return {u"F_PRECIO_REP"_s, u"F_PRECIO_SOP"_s, u"CF_TOTAL_REP"_s, u"CF_TOTAL_SOP"_s};
}

void PaginaCargos::Crea(ComandosFormulario&)
{
    auto* capa = static_cast<QBoxLayout*>(layout());
    capa->insertWidget(0, CajaTitulo(this, nombreSistema(Titulo), u"Cargos"_s, 23));
    capa->addWidget(RejillaFuente(this, nombreSistema(Rejilla), FuenteRecogida::Cargos,
                                  u"V_COD_TIPO_CAR:Cargo;LV_DES_TIPO_CAR:Descripción;F_UNIDADES:Unidades;F_PRECIO_REP:Precio rep.;"
                                  u"F_PRECIO_SOP:Precio sop.;CF_PRECIO:Precio;CF_TOTAL_REP:Total rep.;CF_TOTAL_SOP:Total sop.;"
                                  u"CF_TOTAL:Total;CV_TIPO:Tipo"_s,
                                  false),
                    1);
    RegistraCargador({{FuenteRecogida::Cargos, std::nullopt}});
}

void PaginaCargos::Muestra()
{
    CargaSiCerrada();
}

void PaginaCargos::PasoMostrar()
{
    if (SesionActiva.TipoLogin == LoginKind::Branch)
        setVisibleEnPaginas(SesionActiva.TipoUsuario == u"3" && SesionActiva.AdminAvanzado);
    const bool agencia = SesionActiva.TipoUsuario == u"1";
    auto* rejilla = findChild<widgets::Grid*>(nombreSistema(Rejilla));
    if (!rejilla)
        return;
    for (const widgets::GridLevel* nivel : rejilla->levels())
        if (auto* vista = qobject_cast<widgets::GridTableView*>(nivel->view())) {
            for (const QString& campo : ColumnasOtrosUsuarios())
                if (widgets::GridColumn* c = vista->columnByField(campo))
                    c->setVisible(!agencia);
            for (const QString& campo : ColumnasUsuarioAgencia())
                if (widgets::GridColumn* c = vista->columnByField(campo))
                    c->setVisible(agencia);
        }
}

void PaginaCargos::PasoPerfil(const OpcionPerfil& opcion)
{
    setVisibleEnPaginas(opcion(nombreSistema(Perfil)).value_or(false));
    setVisibleBoton(nombreSistema(Nuevo), false);
    setVisibleBoton(nombreSistema(Editar), false);
}

} // namespace recogidas
