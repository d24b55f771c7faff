#pragma once

#include <QtCore/QList>

#include <functional>
#include <optional>
#include <utility>

// The rows added to and removed from one detail table since its record was prepared, keyed by
// code and saved by one call: an add cancels an earlier removal of the same key and back, a key
// is listed once, and a row without a key is never listed.
template <typename Clave, typename Fila>
class ConjuntoCambios {
public:
    // The key of a row, or none when the row has none to list (an empty code).
    using ClaveDe = std::function<std::optional<Clave>(const Fila&)>;

    explicit ConjuntoCambios(ClaveDe claveDe) : m_claveDe(std::move(claveDe)) {}

    // A posted row: taken out of the removals when it is there, else listed as added once.
    void anade(const Fila& fila)
    {
        const std::optional<Clave> clave = m_claveDe(fila);
        if (!clave)
            return;
        if (quita(m_borradas, *clave))
            return;
        if (posicion(m_anadidas, *clave) < 0)
            m_anadidas.append(fila);
    }

    // A deleted row: taken out of the additions when it is there, else listed as removed once.
    void borra(const Fila& fila)
    {
        const std::optional<Clave> clave = m_claveDe(fila);
        if (!clave)
            return;
        if (quita(m_anadidas, *clave))
            return;
        if (posicion(m_borradas, *clave) < 0)
            m_borradas.append(fila);
    }

    // Rewrites the added entry of the row's key with the row; false when the key is not added.
    bool actualiza(const Fila& fila)
    {
        const std::optional<Clave> clave = m_claveDe(fila);
        if (!clave)
            return false;
        const qsizetype i = posicion(m_anadidas, *clave);
        if (i < 0)
            return false;
        m_anadidas[i] = fila;
        return true;
    }

    void limpia()
    {
        m_anadidas.clear();
        m_borradas.clear();
    }

    const QList<Fila>& anadidas() const { return m_anadidas; }
    const QList<Fila>& borradas() const { return m_borradas; }
    bool vacio() const { return m_anadidas.isEmpty() && m_borradas.isEmpty(); }

private:
    qsizetype posicion(const QList<Fila>& lista, const Clave& clave) const
    {
        for (qsizetype i = 0; i < lista.size(); ++i)
            if (m_claveDe(lista[i]) == clave)
                return i;
        return -1;
    }

    bool quita(QList<Fila>& lista, const Clave& clave) const
    {
        const qsizetype i = posicion(lista, clave);
        if (i < 0)
            return false;
        lista.removeAt(i);
        return true;
    }

    ClaveDe m_claveDe;
    QList<Fila> m_anadidas;
    QList<Fila> m_borradas;
};
