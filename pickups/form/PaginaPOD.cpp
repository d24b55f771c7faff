#include "pickups/form/PaginaPOD.h"

#include "data/TableOperations.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesWeb.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaPOD::PaginaPOD(ContextoPaginaRecogida& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"Com&probante"_s, contexto, padre)
{
    ConBarra(nombreSistema(Barra), {{nombreSistema(Editar), u"Editar"_s},
                                    {nombreSistema(Grabar), u"Grabar"_s},
                                    {nombreSistema(Cancelar), u"Cancelar"_s},
                                    {nombreSistema(GrabarComp), u"Grabar comprobante"_s},
                                    {nombreSistema(BorrarComp), u"Borrar comprobante"_s}});
    auto* capa = static_cast<QBoxLayout*>(layout());
    capa->addWidget(CajaTitulo(this, nombreSistema(Titulo), u"POD"_s, 6));
    m_panel = new QWidget(this);
    m_panel->setObjectName(nombreSistema(Panel));
    auto* filas = new QFormLayout(m_panel);
    m_tipoAlta = new QLabel(m_panel);
    m_tipoAlta->setObjectName(nombreSistema(TipoAlta));
    filas->addRow(u"Alta"_s, m_tipoAlta);
    auto* recogido = new widgets::CheckBox(u"Recogido"_s, m_panel);
    recogido->setObjectName(nombreSistema(Recogido));
    filas->addRow(QString(), recogido);
    const auto edita = [&](QWidget* w, const char16_t* nombre, const QString& caption) {
        w->setObjectName(nombreSistema(nombre));
        filas->addRow(caption, w);
    };
    edita(new widgets::TextEdit(m_panel), NomPOD, u"Nombre"_s);
    edita(new widgets::TextEdit(m_panel), DniPOD, u"DNI"_s);
    edita(new widgets::DateEdit(m_panel), FecPOD, u"Fecha recogida"_s);
    edita(new widgets::TimeEdit(m_panel), HoraPOD, u"Hora recogida"_s);
    edita(new widgets::Memo(m_panel), ObsPOD, u"Observaciones"_s);
    capa->addWidget(m_panel);
    capa->addWidget(CajaTitulo(this, nombreSistema(TituloComprobante), u"Comprobante"_s, 18));
    m_pagina = new QLabel(this);
    m_pagina->setObjectName(nombreSistema(PaginaComprobante));
    capa->addWidget(m_pagina, 1);
}

void PaginaPOD::Crea(ComandosFormulario& comandos)
{
    comandos.registra(Boton(nombreSistema(Cancelar)), [this] {
        if (recogida().Pod().isActive())
            CancelaTabla(recogida().Pod());
        ModoEdicionPOD(false);
    });
    RegistraCargador({{FuenteRecogida::Pod, std::nullopt}});
}

std::optional<QString> PaginaPOD::TextoTipoAlta(const core::Variant& tipo)
{
    if (tipo.isNull() || tipo.isUnassigned())
        return QString();
    switch (tipo.toInt()) {
    case 0: return u"Repartidor"_s;
    case 1: return u"Departamento"_s;
    case 2: return u"Cliente"_s;
    case 3: return u"Usuario"_s;
    default: return std::nullopt;
    }
}

void PaginaPOD::Muestra()
{
    const dataset::MemTable& pod = recogida().Pod();
    const core::Variant tipo = pod.isActive() && pod.recordCount() > 0 ? pod.value(u"CI_TIPO_ALTA"_s) : core::Variant::null();
    if (const std::optional<QString> texto = TextoTipoAlta(tipo))
        m_tipoAlta->setText(*texto);
    CargaSiCerrada();
    AbreURLComprobante({});
}

void PaginaPOD::PasoMostrar()
{
    ModoEdicionPOD(false);
}

void PaginaPOD::PasoPerfil(const OpcionPerfil&)
{
    setVisibleEnPaginas(true);
    for (const char16_t* b : {Editar, GrabarComp, BorrarComp}) {
        decide(b, false);
        setVisibleBoton(nombreSistema(b), false);
    }
}

void PaginaPOD::ModoEdicionPOD(bool edicion)
{
    m_panel->setEnabled(edicion);
    decide(Grabar, edicion);
    decide(Cancelar, edicion);
    if (edicion)
        recogida().CapturaPOD();
    else
        recogida().OlvidaPOD();
}

void PaginaPOD::AbreURLComprobante(const QString& plantilla)
{
    if (plantilla.isEmpty()) {
        m_comprobante = u"about:blank"_s;
        m_pagina->setText({});
        return;
    }
    const dataset::MemTable& recogidas = recogida().Recogidas();
    const QString guid = recogida().Valor(u"U_GUID"_s).remove(u'{').remove(u'}');
    const QString fecha = recogida().Cargado() ? FechaDireccion(recogidas.value(u"D_FEC_REC"_s)) : QString();
    const QString direccion = DireccionPlantilla(plantilla, {{u"GUID"_s, guid}, {u"FECHA"_s, fecha}});
    AbreURL(direccion);
}

} // namespace recogidas
