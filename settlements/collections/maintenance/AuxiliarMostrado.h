#pragma once

#include "framework/forms/RegistroMostrado.h"
#include "settlements/collections/maintenance/ReglasAuxiliares.h"

#include <QtCore/QString>

namespace liquidaciones {

// The collection row "Mantenimiento de auxiliares" shows: the row of tbEnvAux of one shipment
// (tbConsEnvio) and kind, the window's kind and opening (Tipo, Modal), its writing right ("LE"),
// the users of the dates already filled when the edit began and the validation date then.
class AuxiliarMostrado : public RegistroMostrado {
    Q_OBJECT

public:
    using RegistroMostrado::RegistroMostrado;

    dataset::MemTable& TablaRegistro() const override;
    // A stored collection row.
    bool Cargado() const override;
    // A row, stored or being appended.
    bool ConFila() const override;

    dataset::MemTable& Envio() const;
    // The shipment is loaded.
    bool HayEnvio() const;
    QString ValorEnvio(const QString& campo) const;
    // The shipment's amount of the kind shown.
    double ImporteEnvio() const;

    int Tipo() const { return m_tipo; }
    void setTipo(int tipo) { m_tipo = tipo; }
    QChar LetraTipo() const { return LetraTipoAux(m_tipo); }
    bool Modal() const { return m_modal; }
    void setModal(bool modal) { m_modal = modal; }
    bool PermisoEscritura() const { return m_permisoEscritura; }
    void setPermisoEscritura(bool permiso) { m_permisoEscritura = permiso; }

    // PuedeModificar over the session and the row shown.
    bool PuedeModificar() const;

    // RecuerdaUsuarios: the users of the dates the row holds, and its validation date as text.
    void RecuerdaUsuarios();
    void OlvidaUsuarios();
    QString UsuarioRecordado(FechaAux fecha) const;
    const QString& ValidacionInicial() const { return m_validacionInicial; }
    bool NuevaValidacion() const { return m_nuevaValidacion; }
    void setNuevaValidacion(bool nueva) { m_nuevaValidacion = nueva; }

private:
    int m_tipo = 0;
    bool m_modal = false;
    bool m_permisoEscritura = false;
    QString m_usuarios[3];
    QString m_validacionInicial;
    bool m_nuevaValidacion = false;
};

} // namespace liquidaciones
