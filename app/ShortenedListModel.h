#pragma once

#include "workspace/ShownText.h"

#include <QStringListModel>

// A list of texts that draws a very long one shortened, while the entry itself (its edit role,
// what a command takes from the selection) stays whole.
class ShortenedListModel : public QStringListModel {
public:
    using QStringListModel::QStringListModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        QVariant value =
            QStringListModel::data(index, role == Qt::DisplayRole ? Qt::EditRole : role);
        if (role == Qt::DisplayRole && ShownText::isShortened(value.toString()))
            return ShownText::shortened(value.toString());
        return value;
    }
};
