/*
 * Lets the user save, load and delete named filters of a window from a combo and three tool bar
 * buttons. A filter's position in the combo is also its file number, so the combo, the stored name
 * list and the files must keep the same order. Ofrece fills the combo from the stored names, and
 * the button handlers then work on the selected index.
 */
#include "framework/forms/BarraFiltrosUsuario.h"

#include "base/DirectorioUsuario.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/TfGuardaFiltroActual.h"
#include "platform/widgets/BarManager.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>

#include <exception>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

struct BotonFiltros {
    const char* nombre;
    const char* titulo;
    const char* ayuda;
};

// Botones publishes names and captions from here, and the constructor takes the hints. The click
// handler compares the same names as literals, so a renamed button must change in both places.
constexpr BotonFiltros kBotonesFiltros[] = {
    {"bbtnCargarFiltro", "Cargar filtro seleccionado", "Carga el filtro seleccionado"},
    {"bbtnGuardarFiltro", "Guardar filtro actual", "Guarda el filtro actual"},
    {"bbtnBorrarFiltro", "Borrar filtro seleccionado", "Borra el filtro seleccionado"},
};

} // namespace

QList<std::pair<QString, QString>> BarraFiltrosUsuario::Botones()
{
    QList<std::pair<QString, QString>> botones;
    for (const BotonFiltros& b : kBotonesFiltros)
        botones.append({QString::fromUtf8(b.nombre), QString::fromUtf8(b.titulo)});
    return botones;
}

BarraFiltrosUsuario::BarraFiltrosUsuario(TfFormBase& form, widgets::BarManager& barras, const QString& barra, const QString& nombreCombo)
    : QObject(&form), m_form(form), m_barras(barras)
{
    QToolBar* bar = barras.bar(barra);
    m_combo = new QComboBox(bar);
    m_combo->setObjectName(nombreCombo);
    m_combo->setToolTip(u"Lista de filtros aplicables"_s);
    m_combo->setMinimumContentsLength(20);
    QAction* cargar = barras.action(u"bbtnCargarFiltro"_s);
    // Label and combo both go in before the load button, in this order, so the bar reads label,
    // combo, button.
    bar->insertWidget(cargar, new QLabel(u"Aplicar filtro:"_s, bar));
    bar->insertWidget(cargar, m_combo);
    for (const BotonFiltros& b : kBotonesFiltros)
        if (QAction* accion = barras.action(QString::fromUtf8(b.nombre))) {
            accion->setToolTip(QString::fromUtf8(b.ayuda));
            accion->setStatusTip(QString::fromUtf8(b.ayuda));
        }
    connect(&barras, &widgets::BarManager::triggered, this, [this](const QString& nombre) {
        QAction* boton = m_barras.action(nombre);
        // The signal carries only a name, so a hidden or disabled button is filtered out here
        // before its command runs.
        if (!boton || !boton->isVisible() || !boton->isEnabled())
            return;
        if (nombre == u"bbtnCargarFiltro")
            TfFormBase::EjecutaComando([this] { bbtnCargarFiltroClick(); });
        else if (nombre == u"bbtnGuardarFiltro")
            TfFormBase::EjecutaComando([this] { bbtnGuardarFiltroClick(); });
        else if (nombre == u"bbtnBorrarFiltro")
            TfFormBase::EjecutaComando([this] { bbtnBorrarFiltroClick(); });
    });
}

FiltrosUsuario BarraFiltrosUsuario::Filtros() const
{
    return FiltrosUsuario(DirectorioUsuario(u"ini"_s), m_form.objectName());
}

QStringList BarraFiltrosUsuario::nombres() const
{
    QStringList out;
    for (int i = 0; i < m_combo->count(); ++i)
        out << m_combo->itemText(i);
    return out;
}

void BarraFiltrosUsuario::Ofrece()
{
    m_combo->clear();
    m_combo->addItems(Filtros().Nombres());
}

void BarraFiltrosUsuario::bbtnGuardarFiltroClick()
{
    QString nombre;
    {
        // The block destroys the dialog before any replacement question appears; cancelling leaves
        // combo and files unchanged.
        const std::unique_ptr<TfGuardaFiltroActual> dialogo(TfFormBase::Nuevo<TfGuardaFiltroActual>(&m_form));
        dialogo->setNomMenu(m_form.NomMenu());
        dialogo->setCaptionMenu(m_form.CaptionMenu());
        if (dialogo->exec() != QDialog::Accepted)
            return;
        nombre = dialogo->NombreFiltroActual();
    }
    // One filter a name: saving under a listed name replaces that filter, when the user agrees.
    int indice = m_combo->findText(nombre, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (indice >= 0) {
        if (MuestraMensaje(rsgConfirmacion, u"Ya existe un filtro con el nombre indicado. ¿Desea reemplazarlo?"_s, MB_ICONQUESTION, MB_YESNO)
            != IDYES)
            return;
    } else {
        m_combo->addItem(nombre);
        // A new filter takes the next number: with three names stored as 0 to 2, it is written to
        // file 3.
        indice = m_combo->count() - 1;
    }
    m_combo->setCurrentIndex(indice);
    const FiltrosUsuario filtros = Filtros();
    m_form.GrabaPerfilEn(filtros.Fichero(indice));
    filtros.GuardaNombres(nombres());
}

void BarraFiltrosUsuario::bbtnCargarFiltroClick()
{
    const int indice = m_combo->currentIndex();
    if (indice < 0)
        return;
    try {
        // Resetting first keeps earlier checks from mixing with the loaded ones; the restore step
        // needs the profile already read and receives the index as text, "2" for the third filter.
        if (m_reinicia)
            m_reinicia();
        m_form.CargaPerfilDe(Filtros().Fichero(indice));
        if (m_restaura)
            m_restaura(QString::number(indice));
    } catch (const std::exception&) {
        // A filter that cannot be read gives the window's designed defaults.
        m_form.CargaValoresDefecto();
    }
}

void BarraFiltrosUsuario::bbtnBorrarFiltroClick()
{
    const int indice = m_combo->currentIndex();
    if (indice < 0)
        return;
    if (MuestraMensaje(rsgConfirmacion, u"¿Desea borrar el filtro seleccionado?"_s, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    QStringList lista = nombres();
    // The combo is refilled only once Borra succeeds, so a failed deletion leaves the names and
    // their numbers as they were.
    if (!Filtros().Borra(lista, indice))
        return;
    m_combo->clear();
    m_combo->addItems(lista);
}
