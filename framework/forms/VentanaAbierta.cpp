/*
 * Sets properties and runs commands on a window by name, through the setters its registration
 * supplies, and opens registered windows on behalf of another one. AbreModalRegistrada and
 * EjecutaOcultaRegistrada differ only in the kind of opening they pass to abreRegistrada, which
 * wraps the window in a VentanaAbierta for the caller's function.
 */
#include "framework/forms/VentanaAbierta.h"

#include "framework/forms/TfFormBase.h"

bool VentanaAbierta::asignaTexto(const QString& nombre, const QString& texto, const ContextoTexto& contexto) const
{
    const auto it = m_propiedades.constFind(nombre);
    // A property without a text reader can be set only through its typed value, so it is refused
    // here.
    if (it == m_propiedades.cend() || !it->lee)
        return false;
    const std::optional<std::any> valor = it->lee(texto, contexto);
    if (!valor)
        return false;
    it->asigna(m_form, *valor);
    return true;
}

bool VentanaAbierta::asignaValor(const QString& nombre, std::type_index tipo, const std::any& valor) const
{
    const auto it = m_propiedades.constFind(nombre);
    if (it == m_propiedades.cend())
        return false;
    // A registration binds a name to one type; another type under that name is the caller's slip.
    Q_ASSERT(it->tipo == tipo);
    // The setter receives a std::any and relies on its type, so a mismatch is refused where the
    // assertion is compiled out.
    if (it->tipo != tipo)
        return false;
    it->asigna(m_form, valor);
    return true;
}

namespace {

std::optional<int> abreRegistrada(const QString& clase, TipoApertura tipo, const TfFormBase& origen,
                                  const std::function<void(const VentanaAbierta&)>& asigna)
{
    RegistroVentanas& registro = RegistroVentanas::global();
    const std::optional<RegistroVentanas::Registro> registrada = registro.registro(clase);
    // No value means that the class is not registered, which a result of 0 could not tell apart
    // from a dialog that returned 0.
    if (!registrada)
        return std::nullopt;
    RegistroVentanas::Apertura apertura;
    apertura.clase = clase;
    apertura.tipo = tipo;
    apertura.nomMenu = origen.NomMenu();
    apertura.captionMenu = origen.CaptionMenu();
    // Captures by reference asigna and registrada, which live only as long as this call, so the
    // function must not be run after it returns.
    apertura.prepara = [&](TfFormBase& ventana) {
        if (asigna)
            asigna(VentanaAbierta(ventana, registrada->propiedades));
    };
    return registro.abre(apertura);
}

} // namespace

std::optional<int> AbreModalRegistrada(const QString& clase, const TfFormBase& origen,
                                       const std::function<void(const VentanaAbierta&)>& asigna)
{
    return abreRegistrada(clase, TipoApertura::ModalLiberada, origen, asigna);
}

std::optional<int> EjecutaOcultaRegistrada(const QString& clase, const TfFormBase& origen,
                                           const std::function<void(const VentanaAbierta&)>& asigna)
{
    return abreRegistrada(clase, TipoApertura::OcultaLiberada, origen, asigna);
}
