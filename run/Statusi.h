// The exit statuses of the terminal programs, for the programs themselves
// and for those that start them (morvik-exp starts morvik-run, the
// workbench starts morvik-exp). 64, 69, 70, 73 and 75 are the usual ones for
// wrong usage, a program that is not there, an internal failure, a file that
// cannot be created or written, and a job that did not complete but can be
// taken up again.
#pragma once

namespace morvik {

// morvik-run, and morvik-win on Windows.
struct StatusRuna {
    static constexpr int Gotovo = 0;           // the run finished
    static constexpr int NemaDatoteke = 1;     // the parameter file cannot be opened
    static constexpr int LosaDatoteka = 2;     // the parameter file is broken
    static constexpr int Parametri = 3;        // its parameters cannot run
    static constexpr int KontrolnaTocka = 4;   // a checkpoint cannot be taken up
    static constexpr int Upotreba = 64;
    static constexpr int Greska = 70;          // the run failed
    static constexpr int IzlaznaDatoteka = 73; // a file cannot be created or written in full
    static constexpr int Zaustavljen = 75;     // stopped before its end
    static constexpr int Odmah = 130;          // ended at once (a second signal, or one before the run)
};

// morvik-exp.
struct StatusEksperimenta {
    static constexpr int Gotovo = 0;
    static constexpr int NemaOsnove = 1;       // the base file cannot be read
    static constexpr int LosaOsnova = 2;       // the base file is broken
    static constexpr int Granica = 3;          // a configuration breaks a limit
    static constexpr int NeuspjeliRunovi = 4;  // runs that failed
    static constexpr int TudaBaza = 5;         // the database is another experiment's
    static constexpr int Nedostaju = 6;        // runs are missing after a collection
    static constexpr int Zauzeta = 7;          // another runner has the experiment, or another program its database
    static constexpr int Upotreba = 64;
    static constexpr int NemaPrograma = 69;    // morvik-run, or Slurm's sbatch, is not there
    static constexpr int Greska = 70;
    static constexpr int NePise = 73;          // a file or folder cannot be created or written
    static constexpr int Sighup = 129;         // stopped by SIGHUP
    static constexpr int Sigint = 130;         // stopped by Ctrl+C
    static constexpr int Sigterm = 143;        // stopped by SIGTERM
};

}  // namespace morvik
