#pragma once

// Where the objects of a layout take their values: a data band reads a record source (the
// layouts' "ds1"), the page header and a one-page form read named parameters. A name the source
// does not know prints empty.

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// Records counted from 1, each answering its fields by name.
class ReportRecords {
public:
    virtual ~ReportRecords() = default;
    virtual int count() const = 0;
    // An empty text for a name the record does not answer.
    virtual QString value(int record, const QString& name) const = 0;
};

// Records held as lists of named values.
class ReportRecordList : public ReportRecords {
public:
    ReportRecordList() = default;
    explicit ReportRecordList(QList<QHash<QString, QString>> records)
        : m_records(std::move(records)) {}
    void append(QHash<QString, QString> record) { m_records.append(std::move(record)); }
    int count() const override { return static_cast<int>(m_records.size()); }
    QString value(int record, const QString& name) const override {
        if (record < 1 || record > m_records.size()) return QString();
        return m_records[record - 1].value(name);
    }

private:
    QList<QHash<QString, QString>> m_records;
};

// Records answered by a function of the record number and the name, as a form answers "ds1"
// from its label list.
class ReportRecordFunction : public ReportRecords {
public:
    using Answer = std::function<QString(int record, const QString& name)>;
    ReportRecordFunction(int count, Answer answer) : m_count(count), m_answer(std::move(answer)) {}
    int count() const override { return m_count; }
    QString value(int record, const QString& name) const override {
        return record >= 1 && record <= m_count ? m_answer(record, name) : QString();
    }

private:
    int m_count;
    Answer m_answer;
};

using ReportParameters = QHash<QString, QString>;

// What an object's rule and content see: the current record in a data band, the parameters on
// the page header; and the page number and count.
class ReportFields {
public:
    ReportFields(const ReportRecords* records, int record, const ReportParameters& parameters,
                 int page, int pageCount)
        : m_records(records), m_record(record), m_parameters(parameters), m_page(page),
          m_pageCount(pageCount) {}

    QString value(const QString& name) const {
        if (m_records && m_record > 0) return m_records->value(m_record, name);
        return m_parameters.value(name);
    }
    int record() const { return m_record; }
    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }

private:
    const ReportRecords* m_records;
    int m_record;
    const ReportParameters& m_parameters;
    int m_page;
    int m_pageCount;
};
