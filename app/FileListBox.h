#pragma once

#include <QListView>
#include <QStringList>

class QStringListModel;

// A list of a directory's entries. It never reads the disk itself: the caller lists the
// directory and hands over the entries with the path they came from.
class FileListBox : public QListView {
    Q_OBJECT
public:
    static constexpr int ItemHeight = 15;

    explicit FileListBox(QWidget* parent = nullptr);

    void setDirectoryListing(const QString& shownPath, const QStringList& entries);
    QString shownPath() const { return m_shownPath; }
    QStringList entries() const;
    QStringList selectedEntries() const;
    QStringListModel* listModel() const { return m_model; }

private:
    QStringListModel* m_model;
    QString m_shownPath;
};
