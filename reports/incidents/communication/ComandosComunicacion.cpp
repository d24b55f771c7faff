/*
 * Sets up the grid, tool bar and commands of a communication report over a table it does not own,
 * and answers their buttons. The constructor wires everything in order: columns first, then the
 * bar, then the marking that needs one of its actions, and last the handlers. The window supplies
 * its own handler for communicating, which can call Confirmados to obtain the marked shipments
 * after the user agrees.
 */
#include "reports/incidents/communication/ComandosComunicacion.h"

#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/MarcadoRejilla.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/TfInfBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "reports/incidents/communication/OperacionComunicacion.h"
#include "service/EnviosStructArray.h"

#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;

namespace comunicaciones {

// The report and the table are held by reference and must outlive this object. The handlers
// capture this, so it must still exist whenever a command runs.
ComandosComunicacion::ComandosComunicacion(TfInfBase& informe, dataset::MemTable& tabla, std::span<const ColumnaComunicacion> columnas,
                                           const QString& comunicar, const QString& tituloComunicar, std::function<void()> alComunicar)
    : m_informe(informe), m_tabla(tabla), m_comunicar(comunicar), m_comandos(new ComandosFormulario(&informe))
{
    widgets::GridTableView* vista = informe.grdInfBase();
    vista->setTable(&tabla);
    for (const ColumnaComunicacion& c : columnas) {
        const QString campo = QString::fromUtf16(c.campo);
        // The column's name is the grid's prefix plus the field, for example
        // "grdInfBaseV_ALBARAN".
        vista->addColumn(u"grdInfBase"_s + campo, campo, QString::fromUtf16(c.titulo));
    }
    // Both counts hang on this column, so V_COD_AGE_CARGO must be among the columns passed in.
    widgets::GridColumn* cargo = vista->columnByField(u"V_COD_AGE_CARGO"_s);
    vista->setFooterSummary(cargo, widgets::SummaryKind::Count, u"Total: 0 envío/s"_s);
    vista->addGroupSummary(cargo, widgets::SummaryKind::Count, u"Nº de envíos: 0"_s);

    const QString marcarTodos = MarcadoRejilla::MarcarTodos.toString();
    m_barra = CreaBarraOtros(informe, *informe.pnRejillas()->parentWidget(), u"barmngOtros"_s,
                             {{marcarTodos, u"Marcar todos"_s}, {comunicar, tituloComunicar}, {u"bbtnIrEnvio"_s, u"Ir a envío"_s}});
    m_marcado = std::make_unique<MarcadoRejilla>(*vista, *m_barra->action(marcarTodos), u"CB_MARCAR"_s, m_todosMarcados);
    m_comandos->registra(m_barra->action(marcarTodos), [this] { MarcarTodos(); });
    m_comandos->registra(m_barra->action(comunicar), std::move(alComunicar));
    m_comandos->registra(m_barra->action(u"bbtnIrEnvio"_s), [this] { IrEnvio(); });
    // F9 presses the button, which runs only while visible and enabled.
    m_comandos->registra(informe.accion(u"acIrEnvio"_s), [this] { m_comandos->pulsa(u"bbtnIrEnvio"_s); });
}

// Defined here, where MarcadoRejilla is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
ComandosComunicacion::~ComandosComunicacion() = default;

void ComandosComunicacion::CompruebaPermisos()
{
    // The profile is checked first, so its right is asked for only when there is one. The
    // comparison is exact: any right other than "LE" disables the button.
    m_barra->action(m_comunicar)->setEnabled(m_informe.TienePerfil() && m_informe.DerechoPerfil() == u"LE");
}

void ComandosComunicacion::MarcarTodos()
{
    if (m_tabla.isActive() && !m_tabla.isEmpty())
        m_marcado->Marca();
}

void ComandosComunicacion::IrEnvio()
{
    if (!m_tabla.isActive() || m_tabla.isEmpty())
        return;
    AbreEnvio(m_tabla.value(u"V_COD_AGE_CARGO"_s).toString(), m_tabla.value(u"V_COD_AGE_ORI"_s).toString(),
              m_tabla.value(u"V_ALBARAN"_s).toString(), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

std::optional<EnviosStructArray> ComandosComunicacion::Confirmados(const QString& pregunta) const
{
    // The grid's row count is used and not the table's, so a filter that hides all the rows also
    // ends here, without a message.
    if (!m_tabla.isActive() || m_informe.grdInfBase()->rowCount() == 0)
        return std::nullopt;
    // The marks are collected before asking, so the user is not asked to confirm an empty
    // selection.
    std::optional<EnviosStructArray> envios = EnviosMarcados(*m_marcado);
    if (!envios) {
        MuestraMensaje(rsgInformacion, QString::fromUtf16(SinMarcados), MB_ICONINFORMATION, MB_OK);
        return std::nullopt;
    }
    if (MuestraMensaje(rsgConfirmacion, pregunta, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return std::nullopt;
    return envios;
}

} // namespace comunicaciones
