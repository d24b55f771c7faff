#include "session/AccionesMain.h"

#include "base/gorbvisual.h"
#include "framework/forms/AperturaAccion.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "session/AccionesMainDatos.h"
#include "session/AperturasMain.h"
#include "session/MainClientMenu.h"

#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;

namespace {

QString texto(const char* s)
{
    return QString::fromUtf8(s);
}

TipoApertura tipoApertura(OpeningRow row)
{
    switch (row) {
    case OpeningRow::Modal:
        return TipoApertura::Modal;
    case OpeningRow::ModalFreed:
        return TipoApertura::ModalLiberada;
    default:
        return TipoApertura::NoModal;
    }
}

std::optional<AperturaAccion> aperturaDe(const QString& name)
{
    return core::Registry<AperturaAccion>::global().find(name);
}

} // namespace

AccionesMain::AccionesMain(TfFormBase& principal, MainClientMenu& menu) : AccionesMain(principal, menu, Anfitrion{})
{
}

AccionesMain::AccionesMain(TfFormBase& principal, MainClientMenu& menu, Anfitrion anfitrion)
    : QObject(&principal), m_principal(principal), m_menu(menu), m_anfitrion(std::move(anfitrion))
{
    setObjectName(u"aclMain"_s);
    for (const ActionRow& row : FilasAccionesMain) {
        const QString name = texto(row.name);
        auto* a = new QAction(texto(row.caption), this);
        a->setObjectName(name);
        a->setToolTip(texto(row.hint));
        a->setStatusTip(texto(row.hint));
        a->setCheckable(true);
        a->setProperty("AutoCheck", row.autoCheck);
        // Triggered from elsewhere (a notice, a shortcut): the steps set the check mark themselves.
        connect(a, &QAction::triggered, this, [this, a, name] {
            a->setChecked(!a->isChecked());
            ejecuta(name);
        });
        connect(a, &QAction::changed, this, [this] {
            if (m_enLote)
                return;
            // A window opened or closed (its action's mark): the cascade has windows to arrange or none.
            m_enLote = true;
            if (QAction* cascada = m_acciones.value(u"acCascada"_s))
                cascada->setEnabled(CuentaFormulariosVisibles() > 1);
            m_enLote = false;
            Q_EMIT estadoCambiado();
        });
        m_acciones.insert(name, a);
        m_filas.insert(name, &row);
    }
    m_aperturas = RegistraAperturasMain(*this);
    actualizaDisponibles();
}

AccionesMain::~AccionesMain() = default;

QAction* AccionesMain::accion(const QString& name) const
{
    return m_acciones.value(name);
}

QList<QAction*> AccionesMain::acciones() const
{
    QList<QAction*> out;
    for (const ActionRow& row : FilasAccionesMain)
        out.append(m_acciones.value(texto(row.name)));
    return out;
}

bool AccionesMain::autoCheck(const QString& name) const
{
    const ActionRow* row = m_filas.value(name);
    return row && row->autoCheck;
}

bool AccionesMain::disponible(const ActionRow& row) const
{
    const std::optional<AperturaAccion> apertura = aperturaDe(texto(row.name));
    if (apertura && apertura->disponible)
        return apertura->disponible();
    if ((row.marks & ActionRow::Especial) && !apertura)
        return false;
    if (row.opening != OpeningRow::None)
        return RegistroVentanas::global().estaRegistrada(texto(row.window));
    return true;
}

void AccionesMain::actualizaDisponibles()
{
    m_enLote = true;
    for (const ActionRow& row : FilasAccionesMain)
        m_acciones.value(texto(row.name))->setEnabled(disponible(row));
    m_enLote = false;
    Q_EMIT estadoCambiado();
}

void AccionesMain::DesmarcaAcciones()
{
    m_enLote = true;
    for (QAction* a : std::as_const(m_acciones))
        a->setChecked(false);
    m_enLote = false;
    Q_EMIT estadoCambiado();
}

dataset::MemTable* AccionesMain::tabla(const QString& name) const
{
    return m_anfitrion.tabla ? m_anfitrion.tabla(name) : nullptr;
}

bool AccionesMain::aclMainExecute(QAction* action)
{
    if (!action || !action->isEnabled() || !action->isVisible())
        return true;
    if (const std::optional<QString> item = m_menu.BuscaElementoMenu(m_menu.barraPrincipal(), action->objectName())) {
        m_principal.setNomMenu(*item);
        m_principal.setCaptionMenu(m_menu.caption(*item));
    }
    return false;
}

bool AccionesMain::ejecuta(const QString& name)
{
    QAction* a = accion(name);
    const ActionRow* row = m_filas.value(name);
    if (!a || !row || aclMainExecute(a))
        return false;
    TfFormBase::EjecutaComando([&] {
        if (const std::optional<AperturaAccion> apertura = aperturaDe(name)) {
            EjecucionAccion ejecucion;
            ejecucion.accion = name;
            ejecucion.qaction = a;
            ejecucion.instancia = *row->instance ? texto(row->instance) : texto(row->window);
            ejecucion.abre = [this, row, a](const std::function<void(VentanaAbierta&)>& prepara,
                                            const std::function<void(RegistroVentanas::Apertura&)>& ajusta) {
                return abreCon(*row, a, prepara, ajusta);
            };
            apertura->ejecuta(ejecucion);
        } else {
            abreCon(*row, a, {}, {});
        }
    });
    return true;
}

QList<QPair<QString, QString>> AccionesMain::propiedades(const ActionRow& row)
{
    QList<QPair<QString, QString>> out;
    const QString props = texto(row.properties);
    if (props.isEmpty())
        return out;
    for (const QString& p : props.split(u';')) {
        const qsizetype eq = p.indexOf(u'=');
        out.append({p.left(eq), p.mid(eq + 1)});
    }
    return out;
}

int AccionesMain::abreCon(const ActionRow& row, QAction* action, const std::function<void(VentanaAbierta&)>& prepara,
                         const std::function<void(RegistroVentanas::Apertura&)>& ajusta)
{
    RegistroVentanas& registro = RegistroVentanas::global();
    RegistroVentanas::Apertura o;
    o.clase = texto(row.window);
    o.instancia = texto(row.instance);
    o.tipo = tipoApertura(row.opening);
    o.accion = (row.marks & ActionRow::Sinmarca) ? nullptr : action;
    o.copiaIdentidadMenu = !(row.marks & ActionRow::Sinmenu);
    o.nomMenu = m_principal.NomMenu();
    o.captionMenu = m_principal.CaptionMenu();
    o.prepara = [this, &row, &prepara, &registro, &o](TfFormBase& form) {
        const std::optional<RegistroVentanas::Registro> registrada = registro.registro(o.clase);
        VentanaAbierta ventana(form, registrada ? registrada->propiedades : QHash<QString, PropiedadVentana>());
        const ContextoTexto contexto{[this](const QString& item) { return m_menu.caption(item); }};
        for (const auto& [nombre, valor] : propiedades(row))
            ventana.asignaTexto(nombre, valor, contexto);
        if (prepara)
            prepara(ventana);
    };
    if (ajusta)
        ajusta(o);
    const int result = registro.abre(o);
    if (row.marks & ActionRow::Sinmarca)
        action->setChecked(false);
    return result;
}
