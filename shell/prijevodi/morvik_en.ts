<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Funkcije</name>
    <message>
        <source>f(x) = x·sin(10πx) + 1</source>
        <translation>f(x) = x·sin(10πx) + 1</translation>
    </message>
    <message>
        <source>f(x) = sin(10πx²) / x</source>
        <translation>f(x) = sin(10πx²) / x</translation>
    </message>
    <message>
        <source>f(x) = x²·sin(10πx²)</source>
        <translation>f(x) = x²·sin(10πx²)</translation>
    </message>
    <message>
        <source>f(x) = x^sin(x)</source>
        <translation>f(x) = x^sin(x)</translation>
    </message>
    <message>
        <source>f(x) = x·cos(tan(x))</source>
        <translation>f(x) = x·cos(tan(x))</translation>
    </message>
    <message>
        <source>f(x) = x·cos(tan(√x))</source>
        <translation>f(x) = x·cos(tan(√x))</translation>
    </message>
    <message>
        <source>f(x) = x·sin(30·(π/2 − atan(x)) / x)</source>
        <translation>f(x) = x·sin(30·(π/2 − atan(x)) / x)</translation>
    </message>
    <message>
        <source>f(x) = 0.5 − (sin²x − 0.5) / q², q = 0.001x² + 1</source>
        <translation>f(x) = 0.5 − (sin²x − 0.5) / q², q = 0.001x² + 1</translation>
    </message>
    <message>
        <source>f = 0.5 − (sin²√s − 0.5) / (0.001s + 1)², s = Σ xᵢ²</source>
        <translation>f = 0.5 − (sin²√s − 0.5) / (0.001s + 1)², s = Σ xᵢ²</translation>
    </message>
    <message>
        <source>Krivulja: zbroj potencija Σ a·t^b (parovi a, b); f = −Σ(model − y)²</source>
        <translation>Curve: sum of powers Σ a·t^b (pairs a, b); f = −Σ(model − y)²</translation>
    </message>
    <message>
        <source>Krivulja: polinom x₁ + x₂t + x₃t² + …; f = −Σ(model − y)²</source>
        <translation>Curve: polynomial x₁ + x₂t + x₃t² + …; f = −Σ(model − y)²</translation>
    </message>
    <message>
        <source>Krivulja: pravac i sinusi x₁ + x₂t + Σ A·sin(ωt + φ); f = −Σ(model − y)²</source>
        <translation>Curve: line and sines x₁ + x₂t + Σ A·sin(ωt + φ); f = −Σ(model − y)²</translation>
    </message>
    <message>
        <source>Krivulja: pravac, sinusi i tri sech²; f = −Σ(model − y)²</source>
        <translation>Curve: line, sines and three sech²; f = −Σ(model − y)²</translation>
    </message>
    <message>
        <source>Krivulja: impulsi x₁ + Σ (A, W, S); f = −Σ(model − y)²</source>
        <translation>Curve: pulses x₁ + Σ (A, W, S); f = −Σ(model − y)²</translation>
    </message>
    <message>
        <source>Nema funkcije s brojem %1: cilj je uvijek 0.</source>
        <translation>There is no function number %1: the objective is always 0.</translation>
    </message>
    <message>
        <source>f = formula u x₁ … xₙ (ili imenima iz var):</source>
        <translation>f = a formula in x₁ … xₙ (or the names of var):</translation>
    </message>
    <message>
        <source>Krivulja: formula u t i parametrima; f = −Σ(model − y)²</source>
        <translation>Curve: a formula in t and parameters; f = −Σ(model − y)²</translation>
    </message>
    <message>
        <source>parovi (a, b)</source>
        <translation>pairs (a, b)</translation>
    </message>
    <message>
        <source>pravac, pa trojke (A, ω, φ)</source>
        <translation>the line, then triples (A, ω, φ)</translation>
    </message>
    <message>
        <source>pravac, trojke sinusa i tri trojke sech²</source>
        <translation>the line, sine triples and three sech² triples</translation>
    </message>
    <message>
        <source>osnova, pa impulsi (A, W, S)</source>
        <translation>the base, then pulses (A, W, S)</translation>
    </message>
    <message>
        <source>Dim = %1: %2.</source>
        <translation>Dim = %1: %2.</translation>
    </message>
    <message>
        <source>Dim %1 ne odgovara modelu.</source>
        <translation>Dim %1 does not fit the model.</translation>
    </message>
    <message>
        <source>Dim %1 ne odgovara modelu; odgovara %2.</source>
        <translation>Dim %1 does not fit the model; %2 does.</translation>
    </message>
    <message>
        <source> ili </source>
        <translation> or </translation>
    </message>
</context>
<context>
    <name>PoljeFormule</name>
    <message>
        <source>Formula nije ispravna: %1</source>
        <translation>The formula is not correct: %1</translation>
    </message>
    <message>
        <source>Formula nije ispravna.</source>
        <translation>The formula is not correct.</translation>
    </message>
</context>
<context>
    <name>PorukaProvjere</name>
    <message>
        <source>Veličina populacije mora biti od 1 do %1!</source>
        <translation>The population size must be from 1 to %1!</translation>
    </message>
    <message>
        <source>Dimenzija problema mora biti od 1 do %1!</source>
        <translation>The problem dimension must be from 1 to %1!</translation>
    </message>
    <message>
        <source>Broj bitova za binarni prikaz mora biti od 1 do %1!</source>
        <translation>The bits per gene of the binary representation must be from 1 to %1!</translation>
    </message>
    <message>
        <source>Broj jedinki za eliminaciju smije biti najviše veličina populacije manje 2 (Steady State)!</source>
        <translation>The individuals eliminated per iteration may be at most the population size less 2 (steady state)!</translation>
    </message>
    <message>
        <source>Turnirska selekcija traži populaciju od barem 3 jedinke!</source>
        <translation>Tournament selection needs a population of at least 3 individuals!</translation>
    </message>
    <message>
        <source>Mutacija traži populaciju od barem 2 jedinke!</source>
        <translation>Mutation needs a population of at least 2 individuals!</translation>
    </message>
    <message>
        <source>Parametri se ne mogu pokrenuti (greška %1)!</source>
        <translation>These parameters cannot be run (error %1)!</translation>
    </message>
</context>
<context>
    <name>SaveParamFile</name>
    <message>
        <source>U mapi se ne može napraviti privremena datoteka (%1), a ni sama datoteka ne može se otvoriti za pisanje (%2).</source>
        <translation>The folder takes no temporary file (%1), and the file itself cannot be opened for writing (%2).</translation>
    </message>
    <message>
        <source>U mapi se ne može napraviti privremena datoteka, pa se pisalo u samu datoteku, i to nije uspjelo (%1). Prijašnji sadržaj datoteke je vraćen.</source>
        <translation>The folder takes no temporary file, so the file itself was written, and that failed (%1). The file&apos;s previous content was put back.</translation>
    </message>
    <message>
        <source>U mapi se ne može napraviti privremena datoteka, pa se pisalo u samu datoteku, i to nije uspjelo (%1). Prijašnji sadržaj se nije mogao vratiti: datoteka je možda nepotpuna.</source>
        <translation>The folder takes no temporary file, so the file itself was written, and that failed (%1). The previous content could not be put back: the file may be incomplete.</translation>
    </message>
    <message>
        <source>Datoteka je samo za čitanje (%1).</source>
        <translation>The file is read-only (%1).</translation>
    </message>
    <message>
        <source>Zapisivanje nije uspjelo (%1); datoteka je ostala kakva je bila.</source>
        <translation>Writing failed (%1); the file was left as it was.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Razvojni tim Morvik</source>
        <translation>The Morvik development team</translation>
    </message>
    <message>
        <source>Alfa Build Not For Sale</source>
        <translation>Alpha Build Not For Sale</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Feature</source>
        <translation>Feature</translation>
    </message>
    <message>
        <source>It is not a bug, it is a feature.</source>
        <translation>It is not a bug, it is a feature.</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Wrong answer !</source>
        <translation>Wrong answer!</translation>
    </message>
    <message>
        <source>Version 0.8 R1 Build 30</source>
        <translation>Version 0.8 R1 Build 30</translation>
    </message>
</context>
<context>
    <name>TDokument</name>
    <message>
        <source>Untitled</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>TEksperiment</name>
    <message>
        <source>Prikaz se zadaje popisom: BINARNA, FP.</source>
        <translation>The representation is given as a list: BINARNA, FP.</translation>
    </message>
    <message>
        <source>Korak mora biti veći od 0.</source>
        <translation>The step must be greater than 0.</translation>
    </message>
    <message>
        <source>Početna vrijednost je veća od završne.</source>
        <translation>The first value is greater than the last.</translation>
    </message>
    <message>
        <source>Najviše %1 vrijednosti.</source>
        <translation>At most %1 values.</translation>
    </message>
    <message>
        <source>Upišite barem jednu vrijednost.</source>
        <translation>Enter at least one value.</translation>
    </message>
    <message>
        <source>„%1“ nije BINARNA ni FP.</source>
        <translation>“%1” is neither BINARNA nor FP.</translation>
    </message>
    <message>
        <source>„%1“ nije cijeli broj.</source>
        <translation>“%1” is not a whole number.</translation>
    </message>
    <message>
        <source>%1 je navedena dvaput.</source>
        <translation>%1 is given twice.</translation>
    </message>
    <message>
        <source> uz </source>
        <translation> with </translation>
    </message>
    <message>
        <source>Osnovna datoteka: %1</source>
        <translation>Base file: %1</translation>
    </message>
    <message>
        <source>%1 se ne može mijenjati.</source>
        <translation>%1 cannot be varied.</translation>
    </message>
    <message>
        <source>%1 je već odabran.</source>
        <translation>%1 is chosen already.</translation>
    </message>
    <message>
        <source>Barem jedno sjeme.</source>
        <translation>At least one seed.</translation>
    </message>
    <message>
        <source>Sjemena prelaze %1.</source>
        <translation>The seeds go beyond %1.</translation>
    </message>
    <message>
        <source>Najviše %1 runova (konfiguracije × sjemena).</source>
        <translation>At most %1 runs (configurations × seeds).</translation>
    </message>
    <message>
        <source>Barem jedan run istodobno.</source>
        <translation>At least one run at a time.</translation>
    </message>
    <message>
        <source>Cilj mora biti broj.</source>
        <translation>The target must be a number.</translation>
    </message>
    <message>
        <source>Konfiguracija</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Runova</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Bez broja (NaN)</source>
        <translation>No number (NaN)</translation>
    </message>
    <message>
        <source>Medijan</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Srednja</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Std. dev.</source>
        <translation>Std. dev.</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Dosegnulo cilj (%)</source>
        <translation>Reached target (%)</translation>
    </message>
    <message>
        <source>Medijan gen. do cilja</source>
        <translation>Median gen. to target</translation>
    </message>
    <message>
        <source>Najbolja vrijednost svakog runa, po konfiguraciji</source>
        <translation>Best value of each run, per configuration</translation>
    </message>
    <message>
        <source>Medijan najbolje vrijednosti po generaciji (pojas: kvartili)</source>
        <translation>Median best value by generation (band: quartiles)</translation>
    </message>
    <message>
        <source>najbolja vrijednost</source>
        <translation>best value</translation>
    </message>
    <message>
        <source>generacija</source>
        <translation>generation</translation>
    </message>
    <message>
        <source>cilj</source>
        <translation>target</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>u tijeku</source>
        <translation>in progress</translation>
    </message>
    <message>
        <source>završen</source>
        <translation>finished</translation>
    </message>
    <message>
        <source>zaustavljen</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>odbijen</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>izvještaj nepotpun</source>
        <translation>report incomplete</translation>
    </message>
    <message>
        <source>greška</source>
        <translation>error</translation>
    </message>
    <message>
        <source>Eksperiment je već u tijeku.</source>
        <translation>An experiment is running already.</translation>
    </message>
    <message>
        <source>Program morvik-exp nije pronađen ni uz Morvik ni na PATH-u.</source>
        <translation>The program morvik-exp was found neither beside Morvik nor on the PATH.</translation>
    </message>
    <message>
        <source>Gotovo: svih %1 runova.</source>
        <translation>Done: all %1 runs.</translation>
    </message>
    <message>
        <source>Zaustavljeno: gotovo %1 od %2 runova; Nastavi izvodi ostale.</source>
        <translation>Stopped: %1 of %2 runs done; Resume runs the rest.</translation>
    </message>
    <message>
        <source>Eksperiment je u tijeku: zaustavite ga prije otvaranja drugog.</source>
        <translation>An experiment is running: stop it before opening another.</translation>
    </message>
    <message>
        <source>%1 nije %2 uvećan za višekratnik koraka %3.</source>
        <translation>%1 is not %2 plus a multiple of the step %3.</translation>
    </message>
    <message>
        <source>Odaberite barem jedan parametar za podešavanje.</source>
        <translation>Choose at least one parameter to tune.</translation>
    </message>
    <message>
        <source>Rasponi daju samo jednu postavku: nema se što podešavati.</source>
        <translation>The ranges give a single setting: there is nothing to tune.</translation>
    </message>
    <message>
        <source>Razina značajnosti mora biti između 0 i 1.</source>
        <translation>The significance level must lie between 0 and 1.</translation>
    </message>
    <message>
        <source>Proračun od %1 runova ne dostaje ni za prvi test dvaju kandidata (%2 runova).</source>
        <translation>A budget of %1 runs cannot take two candidates to their first test (%2 runs).</translation>
    </message>
    <message>
        <source>%1 se ne može podešavati.</source>
        <translation>%1 cannot be tuned.</translation>
    </message>
    <message>
        <source>Nijedna dva podešenja raspona ne mogu se izvesti. %1</source>
        <translation>No two settings of the ranges can run. %1</translation>
    </message>
    <message>
        <source>ispao u utrci %1, krug %2</source>
        <translation>out in race %1, round %2</translation>
    </message>
    <message>
        <source>u utrci</source>
        <translation>in the race</translation>
    </message>
    <message>
        <source>Stanje</source>
        <translation>State</translation>
    </message>
    <message>
        <source>zanemariv</source>
        <translation>negligible</translation>
    </message>
    <message>
        <source>malen</source>
        <translation>small</translation>
    </message>
    <message>
        <source>srednji</source>
        <translation>medium</translation>
    </message>
    <message>
        <source>velik</source>
        <translation>large</translation>
    </message>
    <message>
        <source>proračun je potrošen</source>
        <translation>the budget is spent</translation>
    </message>
    <message>
        <source>proračun ne dostaje za sljedeći krug</source>
        <translation>the budget cannot pay the next round</translation>
    </message>
    <message>
        <source>ne može se izvući nijedan novi kandidat</source>
        <translation>no new candidate can be drawn</translation>
    </message>
    <message>
        <source>Za usporedbu trebaju barem dvije konfiguracije.</source>
        <translation>A comparison needs at least two configurations.</translation>
    </message>
    <message>
        <source>Kruskal–Wallis: ne može se izračunati (trebaju dvije konfiguracije s runovima i dvije različite vrijednosti).</source>
        <translation>Kruskal–Wallis: cannot be computed (it needs two configurations with runs and two different values).</translation>
    </message>
    <message>
        <source>Friedman po %1 sjemena koja su izvele sve konfiguracije: ne može se izračunati (svako je sjeme izjednačeno).</source>
        <translation>Friedman over the %1 seeds that every configuration ran: cannot be computed (every seed is a tie).</translation>
    </message>
    <message>
        <source> Izostavljena sjemena koja neke nemaju: %1.</source>
        <translation> Seeds that some lack, left out: %1.</translation>
    </message>
    <message>
        <source>Izostavljene vrijednosti koje nisu broj: %1.</source>
        <translation>Values that are no number, left out: %1.</translation>
    </message>
    <message>
        <source>Najbolja skupina: nijedna konfiguracija nema završen run.</source>
        <translation>Best group: no configuration has a finished run.</translation>
    </message>
    <message>
        <source>Najbolja skupina (α = %1): %2 — %3 je prva, a ostale ne nadmašuje značajno.</source>
        <translation>Best group (α = %1): %2 — %3 ranks first and does not beat the others significantly.</translation>
    </message>
    <message>
        <source>Najbolja skupina (α = %1): %2 — %3 je prva i značajno nadmašuje sve ostale.</source>
        <translation>Best group (α = %1): %2 — %3 ranks first and beats every other significantly.</translation>
    </message>
    <message>
        <source>Mjesto</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Nije broj</source>
        <translation>No number</translation>
    </message>
    <message>
        <source>Medijan ranga</source>
        <translation>Median rank</translation>
    </message>
    <message>
        <source>Srednji rang</source>
        <translation>Mean rank</translation>
    </message>
    <message>
        <source>Nadmašuje</source>
        <translation>Beats</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Pair</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>p</source>
        <translation>p</translation>
    </message>
    <message>
        <source>Metoda</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Holm p</source>
        <translation>Holm p</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Učinak</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>Bolja</source>
        <translation>Better</translation>
    </message>
    <message>
        <source>točna</source>
        <translation>exact</translation>
    </message>
    <message>
        <source>normalna aproksimacija</source>
        <translation>normal approximation</translation>
    </message>
    <message>
        <source>Cilj</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Dosegnulo</source>
        <translation>Reached</translation>
    </message>
    <message>
        <source>Udio (%)</source>
        <translation>Share (%)</translation>
    </message>
    <message>
        <source>ERT (evaluacije)</source>
        <translation>ERT (evaluations)</translation>
    </message>
    <message>
        <source>ERT (generacije)</source>
        <translation>ERT (generations)</translation>
    </message>
    <message>
        <source>Bez povijesti</source>
        <translation>No history</translation>
    </message>
    <message>
        <source>Utrka %1, nakon kruga %2; potrošeno %3 od %4 runova.</source>
        <translation>Race %1, after round %2; %3 of %4 runs spent.</translation>
    </message>
    <message>
        <source>Izvučeno kandidata: %1 (još %2 podešenja odbila su ograničenja stroja); ispalo testom: %3, na kraju utrke: %4; u utrci: %5.</source>
        <translation>Candidates drawn: %1 (%2 more settings were refused by the engine&apos;s limits); out by a test: %3, at the end of a race: %4; in the race: %5.</translation>
    </message>
    <message>
        <source>Završeno: %1.</source>
        <translation>Ended: %1.</translation>
    </message>
    <message>
        <source>U tijeku.</source>
        <translation>In progress.</translation>
    </message>
    <message>
        <source>Utrka</source>
        <translation>Race</translation>
    </message>
    <message>
        <source>Krug</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>Kandidata</source>
        <translation>Candidates</translation>
    </message>
    <message>
        <source>χ²</source>
        <translation>χ²</translation>
    </message>
    <message>
        <source>Ispalo</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>%1 ispao na kraju utrke %2 (nakon kruga %3): nije među najboljima koji idu u sljedeću utrku.</source>
        <translation>%1 out at the end of race %2 (after round %3): not among the best that go on to the next race.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kruskal–Wallisov test&lt;/b&gt;: svi se runovi rangiraju zajedno; kad bi sve konfiguracije bile jednako dobre, svaka bi dobila otprilike jednak prosječni rang, a p-vrijednost je vjerojatnost da samo slučajno prosječni rangovi budu barem ovoliko različiti (mali p: neka se konfiguracija razlikuje).</source>
        <translation>&lt;b&gt;Kruskal–Wallis test&lt;/b&gt;: all runs are ranked together; if every configuration were equally good, each would get about the same average rank, and the p-value is the chance of average ranks at least as different as these by luck alone (small p: some configuration differs).</translation>
    </message>
    <message>
        <source>&lt;b&gt;Friedmanov test&lt;/b&gt;: kad su sve konfiguracije izvedene s istim sjemenima, rangiraju se unutar svakog sjemena; kad bi bile jednako dobre, zbrojevi rangova bili bi otprilike jednaki, a p-vrijednost je vjerojatnost da samo slučajno budu barem ovoliko različiti.</source>
        <translation>&lt;b&gt;Friedman test&lt;/b&gt;: when every configuration ran the same seeds, the configurations are ranked within each seed; if they were equally good, their rank sums would be about equal, and the p-value is the chance of rank sums at least as different as these by luck alone.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Wilcoxonov test zbroja rangova (Mann–Whitneyjev U)&lt;/b&gt;: broji koliko često run jedne konfiguracije nadmaši run druge; p-vrijednost je vjerojatnost da se broj samo slučajno ovoliko udalji od podjele pola-pola. Za male uzorke bez izjednačenih vrijednosti računa se točno, inače normalnom aproksimacijom s korekcijom za izjednačene vrijednosti i za kontinuitet.</source>
        <translation>&lt;b&gt;Wilcoxon rank-sum (Mann–Whitney U) test&lt;/b&gt;: counts how often a run of one configuration beats a run of the other; the p-value is the chance of a count at least this far from an even split by luck alone. Exact for small samples without ties, otherwise the normal approximation with tie and continuity corrections.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Holmova korekcija&lt;/b&gt;: među mnogo usporedbi neke p-vrijednosti ispadnu male slučajno; Holmova metoda povećava svaku p-vrijednost prema broju usporedbi koje su još otvorene, tako da su sve zajedno pogrešne s vjerojatnošću najviše α.</source>
        <translation>&lt;b&gt;Holm&apos;s correction&lt;/b&gt;: many comparisons make some small p-values by luck; Holm&apos;s method raises each p-value by the number of comparisons still in question, so that all of them together are wrong with at most the chance α.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vargha–Delaneyjev A&lt;/b&gt;: vjerojatnost da run prve konfiguracije nadmaši run druge (izjednačenje se broji kao pola); 0,5 znači da razlike nema, a udaljenost od 0,5 čita se kao zanemariv (manje od 0,06), malen (manje od 0,14), srednji (manje od 0,21) ili velik učinak.</source>
        <translation>&lt;b&gt;Vargha–Delaney A&lt;/b&gt;: the chance that a run of the first configuration beats a run of the second (a tie counts half); 0.5 means no difference, and the distance from 0.5 reads as a negligible (under 0.06), small (under 0.14), medium (under 0.21) or large effect.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Nadmašuje&lt;/b&gt;: konfiguracije od kojih je ova bolja s Holmovom p-vrijednošću manjom od α; za konfiguraciju koja nikoga ne nadmašuje i koju nitko ne nadmašuje nije pokazano da se razlikuje.</source>
        <translation>&lt;b&gt;Beats&lt;/b&gt;: the configurations that this one is better than with a Holm p-value below α; a configuration that beats none and is beaten by none is not shown to differ.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Poredak i najbolja skupina&lt;/b&gt;: svi se runovi rangiraju zajedno, najbolja vrijednost prva; mjesto konfiguracije određuje medijan rangova njezinih runova. Najbolju skupinu čine konfiguracije koje prva ne nadmašuje značajno: svaka od njih može biti jednako dobra.</source>
        <translation>&lt;b&gt;Ranking and best group&lt;/b&gt;: all runs are ranked together, the best value first; a configuration&apos;s place is the median of its runs&apos; ranks. The best group are the configurations that the first does not beat significantly: any of them may be as good.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Raspodjela duljine runa&lt;/b&gt;: za svaki broj generacija (ili evaluacija funkcije cilja) udio runova koji su do tada dosegli cilj; krivulja koja raste ranije i više pripada konfiguraciji koja do cilja stiže brže i češće.</source>
        <translation>&lt;b&gt;Run-length distribution&lt;/b&gt;: for each number of generations (or evaluations of the objective), the share of runs that had reached the target by then; a curve that rises earlier and higher is a configuration that gets there sooner and more often.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Očekivano vrijeme do cilja (ERT)&lt;/b&gt;: evaluacije koje su potrošili svi runovi, uspješni do dosezanja cilja, a ostali do kraja, podijeljene brojem uspješnih runova: otprilike koliko evaluacija treba da se cilj dosegne jednom, s ponovnim pokretanjima (beskonačno ako ga nijedan run nije dosegnuo).</source>
        <translation>&lt;b&gt;Expected running time (ERT)&lt;/b&gt;: the evaluations that all runs spent, the successful ones until they reached the target and the others until their end, divided by the number of successful runs: about how many evaluations it takes to reach the target once, restarts included (infinite when no run reached it).</translation>
    </message>
    <message>
        <source>&lt;b&gt;ECDF po ciljevima&lt;/b&gt;: za svaki broj evaluacija udio svih parova runa i cilja u kojima je run do tada dosegnuo cilj; jedna krivulja koja sažima lakše i teže ciljeve.</source>
        <translation>&lt;b&gt;ECDF over targets&lt;/b&gt;: for each number of evaluations, the share of all pairs of a run and a target in which the run had reached the target by then; one curve that sums up easy and hard targets.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Utrka (racing)&lt;/b&gt;: kandidati za postavke izvode se s istim sjemenima u krugovima; nakon svakog kruga od prvog testa Friedmanov test pita razlikuju li se, a oni koje Conoverov naknadni test pokaže lošijima od najboljeg ispadaju, tako da proračun ide postavkama o kojima se još odlučuje.</source>
        <translation>&lt;b&gt;Racing&lt;/b&gt;: candidate settings run the same seeds in rounds; after each round from the first test on, a Friedman test asks whether they differ, and those that the Conover post-hoc test shows to be worse than the best leave the race, so that the budget goes to the settings still in question.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Conoverov naknadni test&lt;/b&gt;: nakon što Friedmanov test nađe razliku, dvije se konfiguracije razlikuju kad su im zbrojevi rangova udaljeniji nego što dopušta kolebanje rangova od sjemena do sjemena; p-vrijednost je vjerojatnost tako velikog razmaka samo slučajno.</source>
        <translation>&lt;b&gt;Conover post-hoc test&lt;/b&gt;: after a Friedman test has found a difference, two configurations differ when their rank sums are further apart than the seed-to-seed variation of the ranks allows; the p-value is the chance of so large a gap by luck alone.</translation>
    </message>
    <message>
        <source>Udio runova koji su dosegli cilj</source>
        <translation>Share of runs that reached the target</translation>
    </message>
    <message>
        <source>Udio parova (run, cilj) koji su dosegnuti, po svim ciljevima</source>
        <translation>Share of (run, target) pairs reached, over all targets</translation>
    </message>
    <message>
        <source>udio runova</source>
        <translation>share of runs</translation>
    </message>
    <message>
        <source>evaluacije</source>
        <translation>evaluations</translation>
    </message>
    <message>
        <source>Kruskal–Wallisov test: H = %1 uz %2 stupnja slobode, p = %3 (%4 runova).</source>
        <translation>Kruskal–Wallis test: H = %1 with %2 degrees of freedom, p = %3 (%4 runs).</translation>
    </message>
    <message>
        <source>Friedman po %1 sjemena koja su izvele sve konfiguracije: χ² = %2 uz %3 stupnja slobode, p = %4.</source>
        <translation>Friedman over the %1 seeds that every configuration ran: χ² = %2 with %3 degrees of freedom, p = %4.</translation>
    </message>
    <message>
        <source>%1 ispao nakon kruga %2 utrke %3: lošiji od %4 (zbroj rangova manji za %5 na %6 sjemena; Friedman p = %7, Conoverov p = %8).</source>
        <translation>%1 out after round %2 of race %3: worse than %4 (rank sum %5 lower over %6 seeds; Friedman p = %7, Conover post-hoc p = %8).</translation>
    </message>
    <message>
        <source>i još %1</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>Podešavanje je završilo: %1 od %2 runova; najbolja je %3.</source>
        <translation>The tuning ended: %1 of %2 runs; the best is %3.</translation>
    </message>
    <message>
        <source>Nesnimljeni dokument: %1</source>
        <translation>Unsaved document: %1</translation>
    </message>
    <message>
        <source>%1 nije baza eksperimenta ili se ne može pročitati.</source>
        <translation>%1 is no experiment&apos;s database, or it cannot be read.</translation>
    </message>
    <message>
        <source>proces %1 na računalu %2, od %3 (UTC): %4</source>
        <translation>process %1 on computer %2, since %3 (UTC): %4</translation>
    </message>
    <message>
        <source>Baza %1 pripada drugom nacrtu iste osnove.</source>
        <translation>The database %1 belongs to another design of the same base.</translation>
    </message>
    <message>
        <source>Baza %1 pripada eksperimentu druge osnove (%2).</source>
        <translation>The database %1 belongs to an experiment of another base (%2).</translation>
    </message>
    <message>
        <source>Za ovaj nacrt ostavite polje Baza prazno ili upišite ime nove baze.</source>
        <translation>For this design leave the Database field empty or enter the name of a new database.</translation>
    </message>
    <message>
        <source>Neki runovi nisu uspjeli: u bazi je %1 od %2 runova.
Pokreni ponavlja one koji nedostaju.</source>
        <translation>Some runs failed: the database holds %1 of %2 runs.
Start runs the missing ones again.</translation>
    </message>
    <message>
        <source>Eksperiment je zauzet: izvodi ga drugi morvik-exp ili drugi program drži njegovu bazu; pokrenite ga ponovo kad završi.</source>
        <translation>The experiment is in use: another morvik-exp runs it, or another program holds its database; start it again once that has ended.</translation>
    </message>
    <message>
        <source>Drži ga %1.</source>
        <translation>It is held by %1.</translation>
    </message>
    <message>
        <source>Osnovna datoteka %1 ne može se pročitati.</source>
        <translation>The base file %1 cannot be read.</translation>
    </message>
    <message>
        <source>Osnovna datoteka %1 nije ispravna datoteka parametara.</source>
        <translation>The base file %1 is not a sound parameter file.</translation>
    </message>
    <message>
        <source>Konfiguracija eksperimenta krši ograničenje stroja; ništa nije izvedeno.</source>
        <translation>A configuration of the experiment breaks a limit of the engine; nothing was run.</translation>
    </message>
    <message>
        <source>Nakon prikupljanja u bazi nedostaju runovi.</source>
        <translation>After the collection, runs are missing from the database.</translation>
    </message>
    <message>
        <source>Baza ili mapa eksperimenta ne može se stvoriti ili pisati:
%1</source>
        <translation>The experiment&apos;s database or folder cannot be created or written:
%1</translation>
    </message>
    <message>
        <source>Program morvik-run, koji izvodi runove, nije pronađen uz morvik-exp ni na PATH-u.</source>
        <translation>The program morvik-run, which runs the runs, was found neither beside morvik-exp nor on the PATH.</translation>
    </message>
    <message>
        <source>Izvođač eksperimenata %1 nije se mogao pokrenuti ili je prekinut.</source>
        <translation>The experiment runner %1 could not be started, or it was killed.</translation>
    </message>
    <message>
        <source>morvik-exp je završio sa statusom %1.</source>
        <translation>morvik-exp ended with status %1.</translation>
    </message>
    <message>
        <source>Pojedinosti (poruka programa): %1</source>
        <translation>Details (the program&apos;s message): %1</translation>
    </message>
    <message>
        <source>Baza %1 ne postoji.</source>
        <translation>The database %1 does not exist.</translation>
    </message>
    <message>
        <source>Baza %1 je zaključana: drugi program upravo piše u nju.</source>
        <translation>The database %1 is locked: another program is writing into it.</translation>
    </message>
</context>
<context>
    <name>TEksperimentFm</name>
    <message>
        <source>Eksperiment</source>
        <translation>Experiment</translation>
    </message>
    <message>
        <source>(osnova)</source>
        <translation>(base)</translation>
    </message>
    <message>
        <source>&amp;Datoteka</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Otvori eksperiment…</source>
        <translation>&amp;Open Experiment…</translation>
    </message>
    <message>
        <source>Prikaz postojeće baze eksperimenta</source>
        <translation>Shows an existing experiment database</translation>
    </message>
    <message>
        <source>Izvezi &amp;tablicu (CSV)…</source>
        <translation>Export &amp;Table (CSV)…</translation>
    </message>
    <message>
        <source>Tablica konfiguracija kao CSV</source>
        <translation>The table of configurations as CSV</translation>
    </message>
    <message>
        <source>Spremi &amp;grafove (PNG, SVG)…</source>
        <translation>Save &amp;Plots (PNG, SVG)…</translation>
    </message>
    <message>
        <source>Kutijasti dijagram i konvergencija kao slika</source>
        <translation>The box plot and the convergence as a picture</translation>
    </message>
    <message>
        <source>&amp;Zatvori</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Parametri koji se mijenjaju</source>
        <translation>Parameters varied</translation>
    </message>
    <message>
        <source>(ne mijenja se)</source>
        <translation>(not varied)</translation>
    </message>
    <message>
        <source>popis</source>
        <translation>list</translation>
    </message>
    <message>
        <source>od – do – korak</source>
        <translation>from – to – step</translation>
    </message>
    <message>
        <source>npr. 50, 100, 200</source>
        <translation>e.g. 50, 100, 200</translation>
    </message>
    <message>
        <source>od</source>
        <translation>from</translation>
    </message>
    <message>
        <source>do</source>
        <translation>to</translation>
    </message>
    <message>
        <source>korak</source>
        <translation>step</translation>
    </message>
    <message>
        <source>Parametar %1:</source>
        <translation>Parameter %1:</translation>
    </message>
    <message>
        <source>Runovi</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Cilj:</source>
        <translation>Target:</translation>
    </message>
    <message>
        <source>uz datoteku dokumenta (IME.exp.sqlite)</source>
        <translation>beside the document&apos;s file (NAME.exp.sqlite)</translation>
    </message>
    <message>
        <source>Sjemena po konfiguraciji:</source>
        <translation>Seeds per configuration:</translation>
    </message>
    <message>
        <source>Prvo sjeme:</source>
        <translation>First seed:</translation>
    </message>
    <message>
        <source>Istodobno:</source>
        <translation>Runs at once:</translation>
    </message>
    <message>
        <source>Baza:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <source>Pokreni</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Zaustavi</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Runovi u tijeku završavaju svoju generaciju; gotovi ostaju u bazi.</source>
        <translation>Runs in progress finish their generation; finished runs stay in the database.</translation>
    </message>
    <message>
        <source>Tablica</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Kutijasti dijagram</source>
        <translation>Box Plot</translation>
    </message>
    <message>
        <source>Konvergencija</source>
        <translation>Convergence</translation>
    </message>
    <message>
        <source>Otvori kao dokument</source>
        <translation>Open as Document</translation>
    </message>
    <message>
        <source>Konfiguracija odabranog runa kao novi dokument</source>
        <translation>The selected run&apos;s configuration as a new document</translation>
    </message>
    <message>
        <source>Osnova: %1</source>
        <translation>Base: %1</translation>
    </message>
    <message>
        <source> (nije snimljena)</source>
        <translation> (not saved)</translation>
    </message>
    <message>
        <source>Nema otvorenog dokumenta.</source>
        <translation>No document is open.</translation>
    </message>
    <message>
        <source>Datoteku treba snimiti prije pokretanja eksperimenta!</source>
        <translation>The file must be saved before the experiment is started!</translation>
    </message>
    <message>
        <source>Otvori eksperiment</source>
        <translation>Open Experiment</translation>
    </message>
    <message>
        <source>Baze eksperimenata (*.sqlite);;Sve datoteke (*)</source>
        <translation>Experiment databases (*.sqlite);;All files (*)</translation>
    </message>
    <message>
        <source>Baze eksperimenata (*.sqlite)</source>
        <translation>Experiment databases (*.sqlite)</translation>
    </message>
    <message>
        <source>Otvoren: %1</source>
        <translation>Opened: %1</translation>
    </message>
    <message>
        <source>Izvezi tablicu</source>
        <translation>Export Table</translation>
    </message>
    <message>
        <source>Tablica se ne može zapisati u %1: %2</source>
        <translation>The table cannot be written to %1: %2</translation>
    </message>
    <message>
        <source>Spremi grafove</source>
        <translation>Save Plots</translation>
    </message>
    <message>
        <source>Graf se sprema kao .png ili .svg.</source>
        <translation>Plots are saved as .png or .svg.</translation>
    </message>
    <message>
        <source>Graf se ne može zapisati u %1: %2</source>
        <translation>The plots cannot be written to %1: %2</translation>
    </message>
    <message>
        <source>Odaberite run u popisu runova.</source>
        <translation>Select a run in the list of runs.</translation>
    </message>
    <message>
        <source>Eksperiment je u tijeku. Zaustaviti ga? Runovi u tijeku završit će svoju generaciju, a gotovi ostaju u bazi.</source>
        <translation>An experiment is running. Stop it? The runs in progress will finish their generation, and finished runs stay in the database.</translation>
    </message>
    <message>
        <source>Nastavi</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>gotovo %1 od %2, u tijeku %3</source>
        <translation>%1 of %2 done, %3 in progress</translation>
    </message>
    <message>
        <source>, zaustavlja se…</source>
        <translation>, stopping…</translation>
    </message>
    <message>
        <source>, preostalo oko %1</source>
        <translation>, about %1 left</translation>
    </message>
    <message>
        <source>Konfiguracija</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Postavke</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Sjeme</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>Kraj</source>
        <translation>Ending</translation>
    </message>
    <message>
        <source>Najbolja</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>Gen. najbolje</source>
        <translation>Gen. of best</translation>
    </message>
    <message>
        <source>Generacija</source>
        <translation>Generations</translation>
    </message>
    <message>
        <source>Trajanje (s)</source>
        <translation>Duration (s)</translation>
    </message>
    <message>
        <source>Sjeme %1, kraj: %2
Najbolja vrijednost: %3 (generacija %4 od %5)

Najbolja jedinka:
</source>
        <translation>Seed %1, ending: %2
Best value: %3 (generation %4 of %5)

Best individual:
</translation>
    </message>
    <message>
        <source>
Izvještaj (%1):
</source>
        <translation>
Report (%1):
</translation>
    </message>
    <message>
        <source>(ne može se pročitati)</source>
        <translation>(cannot be read)</translation>
    </message>
    <message>
        <source>&amp;Mreža: svaka kombinacija vrijednosti</source>
        <translation>&amp;Grid: every combination of values</translation>
    </message>
    <message>
        <source>&amp;Podešavanje: utrka bira postavke</source>
        <translation>&amp;Tuning: a race chooses the settings</translation>
    </message>
    <message>
        <source>Kandidati se izvode s istim sjemenima u krugovima; lošiji ispadaju, a proračun ide onima o kojima se još odlučuje.</source>
        <translation>Candidates run the same seeds in rounds; the worse ones leave, and the budget goes to those still in question.</translation>
    </message>
    <message>
        <source>npr. 0,999; više ciljeva odvojite točkom-zarezom</source>
        <translation>e.g. 0.999; separate several targets with semicolons</translation>
    </message>
    <message>
        <source>Razina značajnosti testova: razlika se broji kad je njezina p-vrijednost, korigirana Holmovom metodom, manja od α.</source>
        <translation>The significance level of the tests: a difference counts when its p-value, corrected by Holm&apos;s method, is below α.</translation>
    </message>
    <message>
        <source>α:</source>
        <translation>α:</translation>
    </message>
    <message>
        <source>Parametri koji se podešavaju</source>
        <translation>Parameters tuned</translation>
    </message>
    <message>
        <source>(ne podešava se)</source>
        <translation>(not tuned)</translation>
    </message>
    <message>
        <source>oba prikaza: BINARNA i FP</source>
        <translation>both representations: BINARNA and FP</translation>
    </message>
    <message>
        <source>Proračun (runova):</source>
        <translation>Budget (runs):</translation>
    </message>
    <message>
        <source>Sjeme utrke:</source>
        <translation>Tuner seed:</translation>
    </message>
    <message>
        <source>uz datoteku dokumenta (IME.tune.sqlite)</source>
        <translation>beside the document&apos;s file (NAME.tune.sqlite)</translation>
    </message>
    <message>
        <source>Usporedba</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Do cilja</source>
        <translation>Time to Target</translation>
    </message>
    <message>
        <source>Podešavanje</source>
        <translation>Tuning</translation>
    </message>
    <message>
        <source>Poredak po medijanu ranga i koga koja konfiguracija nadmašuje</source>
        <translation>Ranking by median rank, and whom each configuration beats</translation>
    </message>
    <message>
        <source>Parovi: test zbroja rangova, Holmova korekcija, Vargha–Delaneyjev A</source>
        <translation>Pairs: rank-sum test, Holm&apos;s correction, Vargha–Delaney A</translation>
    </message>
    <message>
        <source>Kandidati u utrci, najbolji prvi</source>
        <translation>Candidates in the race, best first</translation>
    </message>
    <message>
        <source>Otvori najbolju kao dokument</source>
        <translation>Open the Best as Document</translation>
    </message>
    <message>
        <source>Postavke prvog kandidata kao novi dokument</source>
        <translation>The first candidate&apos;s settings as a new document</translation>
    </message>
    <message>
        <source>Friedmanov test nakon svakog kruga</source>
        <translation>The Friedman test after each round</translation>
    </message>
    <message>
        <source>Tko je ispao i zašto</source>
        <translation>Who left, and why</translation>
    </message>
    <message>
        <source>Osnova: %1 (prikazan je drugi eksperiment, baza %2)</source>
        <translation>Base: %1 (another experiment is shown, database %2)</translation>
    </message>
    <message>
        <source>Pokreni izvodi dokument: %1</source>
        <translation>Start runs the document: %1</translation>
    </message>
</context>
<context>
    <name>TGrafEksperimenta</name>
    <message>
        <source>Runovi nemaju povijest.</source>
        <translation>The runs have no history.</translation>
    </message>
    <message>
        <source>Zadajte cilj (jedan ili više) i vidjet ćete koliko brzo runovi do njega dolaze.</source>
        <translation>Set a target (one or more) to see how soon the runs reach it.</translation>
    </message>
</context>
<context>
    <name>TGrafFm</name>
    <message>
        <source>Generacija %1</source>
        <translation>Generation %1</translation>
    </message>
    <message>
        <source>:  najbolja %1</source>
        <translation>:  best %1</translation>
    </message>
    <message>
        <source>   (uzorak generacije %1:  srednja %2,  najlošija %3)</source>
        <translation>   (sample of generation %1:  mean %2,  worst %3)</translation>
    </message>
    <message>
        <source>Morvik - Graf</source>
        <translation>Morvik - Chart</translation>
    </message>
    <message>
        <source>Dobrota po generacijama</source>
        <translation>Fitness by generation</translation>
    </message>
    <message>
        <source>Najbolja</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>Srednja</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Najlošija</source>
        <translation>Worst</translation>
    </message>
    <message>
        <source>Generacija</source>
        <translation>Generation</translation>
    </message>
    <message>
        <source>Dobrota</source>
        <translation>Fitness</translation>
    </message>
    <message>
        <source>Udaljenost</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Vremenski niz i model najbolje jedinke</source>
        <translation>Time series and the best individual&apos;s model</translation>
    </message>
    <message>
        <source>Točke</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>&amp;Srednja</source>
        <translation>&amp;Mean</translation>
    </message>
    <message>
        <source>Naj&amp;lošija</source>
        <translation>&amp;Worst</translation>
    </message>
    <message>
        <source>Udaljenost od najbolje, &amp;logaritamski</source>
        <translation>Distance from the best, &amp;logarithmic</translation>
    </message>
    <message>
        <source>&amp;Poništi zum</source>
        <translation>&amp;Reset Zoom</translation>
    </message>
    <message>
        <source>Pravokutnik povučen mišem povećava dio grafa, desna tipka ga smanjuje.</source>
        <translation>A rectangle drawn with the mouse zooms into the chart; the right button zooms out.</translation>
    </message>
    <message>
        <source>Veličina slike:</source>
        <translation>Image size:</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Spremi sliku</source>
        <translation>Save Image</translation>
    </message>
    <message>
        <source>Izvoz CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>PNG slika (*.png);;SVG crtež (*.svg)</source>
        <translation>PNG image (*.png);;SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>PNG slika (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Slika nije spremljena:
%1</source>
        <translation>The image was not saved:
%1</translation>
    </message>
    <message>
        <source>CSV (*.csv);;Sve Datoteke (*)</source>
        <translation>CSV (*.csv);;All Files (*)</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Povijest nije zapisana (%1):
%2</source>
        <translation>The history was not written (%1):
%2</translation>
    </message>
    <message>
        <source>Model najbolje jedinke: %1</source>
        <translation>Model of the best individual: %1</translation>
    </message>
    <message>
        <source>Model nije zapisan (%1):
%2</source>
        <translation>The model was not written (%1):
%2</translation>
    </message>
</context>
<context>
    <name>TIspis</name>
    <message>
        <source>Dokument ima izmjene koje još nisu spremljene u datoteku.</source>
        <translation>The document has changes not yet saved to its file.</translation>
    </message>
    <message>
        <source>Polje</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Vrijednost</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Formula</source>
        <translation>Formula</translation>
    </message>
    <message>
        <source>Granice</source>
        <translation>Bounds</translation>
    </message>
    <message>
        <source>Varijabla</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Donja</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>Gornja</source>
        <translation>Upper</translation>
    </message>
    <message>
        <source>Točke vremenskog niza</source>
        <translation>Time-series points</translation>
    </message>
    <message>
        <source>Točka</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Izvođenje</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>(izvješće je prazno)</source>
        <translation>(the report is empty)</translation>
    </message>
    <message>
        <source>Stranica %1 od %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Ispis</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Nema otvorenog dokumenta: otvorite ili napravite dokument pa ga ispišite.</source>
        <translation>No document is open: open or create a document, then print it.</translation>
    </message>
    <message>
        <source>Ispisano u datoteku %1.</source>
        <translation>Printed to the file %1.</translation>
    </message>
    <message>
        <source>Ispis je poslan na pisač %1.</source>
        <translation>The print was sent to the printer %1.</translation>
    </message>
    <message>
        <source>Datoteka %1 ne može se zapisati: ispis nije napravljen.</source>
        <translation>The file %1 cannot be written: nothing was printed.</translation>
    </message>
    <message>
        <source>Pisač %1 ne može se pokrenuti: ispis nije napravljen.</source>
        <translation>The printer %1 cannot be started: nothing was printed.</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Startanje genetskog algoritma - F9</source>
        <translation>Start the genetic algorithm - F9</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Create a new file</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>Open an existing file</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Save current file</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>Save current file under a new name</source>
        <translation>Save current file under a new name</translation>
    </message>
    <message>
        <source>E&amp;ksperiment...</source>
        <translation>Experimen&amp;t...</translation>
    </message>
    <message>
        <source>Ponovljeni runovi dokumenta i njihova usporedba</source>
        <translation>Repeated runs of the document and their comparison</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Print current file</source>
        <translation>Print current file</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>P&amp;rint Setup...</translation>
    </message>
    <message>
        <source>Change printer setup</source>
        <translation>Change printer setup</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Exit this application</source>
        <translation>Exit this application</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Unos &amp;granica</source>
        <translation>&amp;Bounds...</translation>
    </message>
    <message>
        <source>Unos granica</source>
        <translation>Enter the variables&apos; bounds</translation>
    </message>
    <message>
        <source>Unos &amp;tocaka</source>
        <translation>Time Series &amp;Points...</translation>
    </message>
    <message>
        <source>Unos tocaka</source>
        <translation>Enter the time series points</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Properties</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Opcije programa</source>
        <translation>Program options</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>Display the help contents screen</source>
        <translation>Display the help contents screen</translation>
    </message>
    <message>
        <source>&amp;Search for Help On...</source>
        <translation>&amp;Search for Help On...</translation>
    </message>
    <message>
        <source>Search help file for a topic</source>
        <translation>Search help file for a topic</translation>
    </message>
    <message>
        <source>&amp;How to Use Help</source>
        <translation>&amp;How to Use Help</translation>
    </message>
    <message>
        <source>Help on using the help system</source>
        <translation>Help on using the help system</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Show program information</source>
        <translation>Show program information</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Startanje Genetskog Algoritma - F9</source>
        <translation>Start the Genetic Algorithm - F9</translation>
    </message>
    <message>
        <source>Help Contents</source>
        <translation>Help Contents</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Eksperiment: ponovljeni runovi i njihova usporedba</source>
        <translation>Experiment: repeated runs and their comparison</translation>
    </message>
    <message>
        <source>Parametri Genetskog Algoritma</source>
        <translation>Genetic Algorithm Parameters</translation>
    </message>
    <message>
        <source>&amp;Vrste selekcije</source>
        <translation>&amp;Selection scheme</translation>
    </message>
    <message>
        <source>SteadyState</source>
        <translation>Steady state</translation>
    </message>
    <message>
        <source>Turnirska</source>
        <translation>Tournament selection</translation>
    </message>
    <message>
        <source>Pri&amp;kaz</source>
        <translation>&amp;Representation</translation>
    </message>
    <message>
        <source>Binarna</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>Broj s pomičnom točkom</source>
        <translation>Floating point</translation>
    </message>
    <message>
        <source>&amp;Redni Broj Funkcije</source>
        <translation>Function &amp;number</translation>
    </message>
    <message>
        <source>Ve&amp;ličina Populacije</source>
        <translation>Population si&amp;ze</translation>
    </message>
    <message>
        <source>Broj &amp;Jedinki Za Eliminaciju</source>
        <translation>Eli&amp;minated per iteration</translation>
    </message>
    <message>
        <source>Broj &amp;Mutacija Po Iteraciji</source>
        <translation>Mu&amp;tations per iteration</translation>
    </message>
    <message>
        <source>&amp;Broj Vrsta</source>
        <translation>Number of spe&amp;cies</translation>
    </message>
    <message>
        <source>Broj &amp;Generacija (Iteracija)</source>
        <translation>Number of &amp;generations</translation>
    </message>
    <message>
        <source>&amp;Svakih Koliko Za Ispis</source>
        <translation>Report e&amp;very … %</translation>
    </message>
    <message>
        <source>Broj Bi&amp;tova Za Prikaz</source>
        <translation>&amp;Bits per gene</translation>
    </message>
    <message>
        <source>&amp;Dimenzija Problema</source>
        <translation>Problem &amp;dimension</translation>
    </message>
    <message>
        <source>Broj To&amp;caka Vremenskog Niza</source>
        <translation>Time series p&amp;oints</translation>
    </message>
    <message>
        <source>Format &amp;Ispisa U Datoteku</source>
        <translation>Report &amp;line format</translation>
    </message>
    <message>
        <source>U&amp;nos Granica</source>
        <translation>Bo&amp;unds</translation>
    </message>
    <message>
        <source>Unos Toc&amp;aka</source>
        <translation>Po&amp;ints</translation>
    </message>
    <message>
        <source>Vrsta selekcije: SteadyState (u svakoj generaciji eliminira se M jedinki i nadomješta križanjem) ili Turnirska (turniri triju jedinki).</source>
        <translation>Selection scheme: steady state (every generation eliminates M individuals and replaces them by crossover) or tournament selection (tournaments of three individuals).</translation>
    </message>
    <message>
        <source>Prikaz gena: Binarna (niz bitova po varijabli) ili Broj s pomičnom točkom (realan broj).</source>
        <translation>Representation of the genes: binary (a string of bits per variable) or floating point (a real number).</translation>
    </message>
    <message>
        <source>Veličina populacije: broj jedinki, od 1 do %1.</source>
        <translation>Population size: the number of individuals, from 1 to %1.</translation>
    </message>
    <message>
        <source>Broj jedinki koje se u svakoj generaciji eliminiraju (SteadyState): od 1 do veličine populacije; izvođenje traži najviše veličinu populacije manje 2.</source>
        <translation>Individuals eliminated per iteration (steady state): from 1 to the population size; a run takes at most the population size less 2.</translation>
    </message>
    <message>
        <source>Broj mutacija u svakoj generaciji: od 1 do veličine populacije.</source>
        <translation>Mutations per iteration: from 1 to the population size.</translation>
    </message>
    <message>
        <source>Broj vrsta: od 1 do %1. Zapisuje se u datoteku; izvođenje ga ne koristi.</source>
        <translation>Number of species: from 1 to %1. Written to the file; a run does not use it.</translation>
    </message>
    <message>
        <source>Broj generacija (iteracija) jednog izvođenja: od 1 do %1.</source>
        <translation>Number of generations (iterations) of one run: from 1 to %1.</translation>
    </message>
    <message>
        <source>Svakih koliko posto poboljšanja se ispisuje redak izvješća: od %1 do %2; 0 ispisuje svako poboljšanje.</source>
        <translation>Report a line whenever the best value has improved by this many per cent: from %1 to %2; 0 reports every improvement.</translation>
    </message>
    <message>
        <source>Broj bitova po varijabli u binarnom prikazu: od 1 do %1.</source>
        <translation>Bits per variable in the binary representation: from 1 to %1.</translation>
    </message>
    <message>
        <source>Dimenzija problema: broj varijabli, od 1 do %1. Granice svake varijable unose se u Unos Granica.</source>
        <translation>Problem dimension: the number of variables, from 1 to %1. Each variable&apos;s bounds are entered under Bounds.</translation>
    </message>
    <message>
        <source>Broj točaka vremenskog niza: od 0 do %1. Krivulje (funkcije 20 do 30) prilagođavaju se točkama iz Unos Točaka.</source>
        <translation>Number of time series points: from 0 to %1. The curves (functions 20 to 30) are fitted to the points entered under Points.</translation>
    </message>
    <message>
        <source>Predložak retka izvješća, jedan redak do %1 znakova: R generacija, F dobrota, V sljedeća varijabla, N novi redak, . kraj (ostali znakovi ispisuju se kako jesu).</source>
        <translation>Template of a report line, one line of up to %1 characters: R generation, F fitness, V next variable, N new line, . end (other characters are written as they are).</translation>
    </message>
    <message>
        <source>Redni broj funkcije cilja koja se maksimizira: 0 do 7 i 10 su ispitne funkcije, 20, 21, 22, 25 i 30 krivulje prilagođene točkama vremenskog niza, 11 cilj i 31 krivulja zadani formulom (upisuje se u polje Formula). Polje prima 0 do %1; drugi brojevi daju cilj 0.</source>
        <translation>Number of the objective function to maximise: 0 to 7 and 10 are test functions, 20, 21, 22, 25 and 30 curves fitted to the time series points, 11 an objective and 31 a curve given by a formula (typed into the formula field). The field takes 0 to %1; other numbers give an objective of 0.</translation>
    </message>
    <message>
        <source>Formula cilja (11) u x1 … xn ili krivulje (31) u t i parametrima: + - * / ^, usporedbe, if(uvjet, a, b), sin, exp, log, sqrt … i međuvrijednosti (s = x1^2 + x2^2; 1 - s). Najviše %1 znakova i %2 razina zagrada. F1: jezik formula.</source>
        <translation>The formula of the objective (11) in x1 … xn or of the curve (31) in t and parameters: + - * / ^, comparisons, if(condition, a, b), sin, exp, log, sqrt … and intermediate values (s = x1^2 + x2^2; 1 - s). At most %1 characters and %2 levels of parentheses. F1: the formula language.</translation>
    </message>
    <message>
        <source>Formula je ispravna.</source>
        <translation>The formula is correct.</translation>
    </message>
    <message>
        <source>Formula je ispravna. Varijable: %1</source>
        <translation>The formula is correct. Variables: %1</translation>
    </message>
</context>
<context>
    <name>TMaskGrid</name>
    <message>
        <source>Zalijepi</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Nije broj: ćelija zadržava %1.</source>
        <translation>No number: the cell keeps %1.</translation>
    </message>
</context>
<context>
    <name>TNaredbe</name>
    <message>
        <source>Greska</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Datoteka se ne može snimiti (%1)!!!
%2</source>
        <translation>The file cannot be saved (%1)!
%2</translation>
    </message>
    <message>
        <source>Sačuvaj Datoteku</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>Obavijest</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>Da li da snimim prijašnju datoteku?</source>
        <translation>Save the previous file?</translation>
    </message>
    <message>
        <source>Da li da snimim izmjene u datoteci %1?</source>
        <translation>Save the changes to %1?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Genetski Algoritam je u tijeku: zaustavite ga prije otvaranja druge datoteke!</source>
        <translation>The Genetic Algorithm is running: stop it before opening another file!</translation>
    </message>
    <message>
        <source>Otvori Novu Datoteku</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Datoteka se ne može otvoriti (%1)!!!</source>
        <translation>The file cannot be opened (%1)!</translation>
    </message>
    <message>
        <source>Greska u ulaznoj datoteci (%1)!!!</source>
        <translation>Error in the input file (%1)!</translation>
    </message>
    <message>
        <source>Genetski Algoritam je u tijeku: zaustavite ga prije novog pokretanja!</source>
        <translation>The Genetic Algorithm is running: stop it before starting it again!</translation>
    </message>
    <message>
        <source>Datoteku treba snimiti prije pokretanja Genetskog Algoritma!!</source>
        <translation>The file must be saved before the Genetic Algorithm is started!</translation>
    </message>
    <message>
        <source>Are you sure ?</source>
        <translation>Are you sure?</translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*|Morvik Ulazna Datoteka (*.ul)|*.ul</source>
        <translation>All Files (*.*)|*.*|Morvik Parameter File (*.ul)|*.ul</translation>
    </message>
</context>
<context>
    <name>TPomocFm</name>
    <message>
        <source>Morvik - Pomoć</source>
        <translation>Morvik - Help</translation>
    </message>
    <message>
        <source>Pomoć</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Natrag</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Naprijed</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Sadržaj</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Pretraga</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Sa&amp;držaj</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>&amp;Traži pojam:</source>
        <translation>&amp;Look for:</translation>
    </message>
    <message>
        <source>&amp;Kazalo</source>
        <translation>&amp;Index</translation>
    </message>
    <message>
        <source>Traži r&amp;iječi:</source>
        <translation>Search for &amp;words:</translation>
    </message>
    <message>
        <source>Traži</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>&lt;p&gt;Nijedna stranica ne sadrži sve tražene riječi.&lt;/p&gt;</source>
        <translation>&lt;p&gt;No page contains all the words searched for.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Pronađeno stranica: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Pages found: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>P&amp;retraga</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Priručnik se ne može otvoriti. Traži se datoteka %1 u mapi
%2
ili
%3</source>
        <translation>The manual cannot be opened. The file %1 is looked for in the folder
%2
or
%3</translation>
    </message>
</context>
<context>
    <name>TPropFm</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Izlaz</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Uvijek u &amp;istu datoteku</source>
        <translation>Always to the &amp;same file</translation>
    </message>
    <message>
        <source>Datoteka je ona izabrana</source>
        <translation>The file is the one chosen</translation>
    </message>
    <message>
        <source>Uvijek u &amp;različitu datoteku</source>
        <translation>Always to a &amp;different file</translation>
    </message>
    <message>
        <source>Izlaz je u ime1.iz, ime2.iz, ...</source>
        <translation>The output goes to ime1.iz, ime2.iz, ...</translation>
    </message>
    <message>
        <source>Jezik</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Hr&amp;vatski</source>
        <translation>Hr&amp;vatski</translation>
    </message>
    <message>
        <source>Prozori i priručnik na hrvatskom</source>
        <translation>Windows and manual in Croatian</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>Prozori i priručnik na engleskom</source>
        <translation>Windows and manual in English</translation>
    </message>
    <message>
        <source>Vrijedi od sljedećeg pokretanja.</source>
        <translation>Takes effect at the next start.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>TUnosFm</name>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>U&amp;voz…</source>
        <translation>&amp;Import…</translation>
    </message>
    <message>
        <source>I&amp;zvoz…</source>
        <translation>E&amp;xport…</translation>
    </message>
    <message>
        <source>Ctrl+V lijepi jedan ili dva stupca brojeva (npr. iz proračunske tablice) od označene ćelije nadolje.</source>
        <translation>Ctrl+V pastes one or two columns of numbers (from a spreadsheet, say) from the selected cell down.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>TUnosGranicaFm</name>
    <message>
        <source>Unos Granica</source>
        <translation>Bounds</translation>
    </message>
    <message>
        <source>&amp;Unos Granica:</source>
        <translation>&amp;Bounds:</translation>
    </message>
    <message>
        <source>Unos donjih i gornjih granica</source>
        <translation>Lower and upper bounds of the variables</translation>
    </message>
    <message>
        <source>Postavi obje granice na nulu</source>
        <translation>Set both bounds to zero</translation>
    </message>
    <message>
        <source>Donje</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>Gornje</source>
        <translation>Upper</translation>
    </message>
</context>
<context>
    <name>TUnosTablice</name>
    <message>
        <source>Uvoz</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Tablice (*.csv *.txt);;Sve Datoteke (*)</source>
        <translation>Tables (*.csv *.txt);;All Files (*)</translation>
    </message>
    <message>
        <source>Dva stupca brojeva iz CSV ili tekstualne datoteke (stupci odvojeni tabulatorom, točkom sa zarezom ili razmakom; decimalna točka ili zarez).</source>
        <translation>Two columns of numbers from a CSV or text file (columns separated by tabs, semicolons or spaces; a decimal point or comma).</translation>
    </message>
    <message>
        <source>Točke u CSV datoteku: x;y u retku, točne vrijednosti.</source>
        <translation>The points to a CSV file: x;y on each line, exact values.</translation>
    </message>
    <message>
        <source>%1
Ništa nije promijenjeno.</source>
        <translation>%1
Nothing was changed.</translation>
    </message>
    <message>
        <source>Neispravni reci: %1. Svaki redak treba imati jednako mnogo brojeva (%2), odvojenih %3.</source>
        <translation>Malformed lines: %1. Every line must hold the same count of numbers (%2), separated by %3.</translation>
    </message>
    <message>
        <source>zarezom, tabulatorom ili točkom sa zarezom</source>
        <translation>commas, tabs or semicolons</translation>
    </message>
    <message>
        <source>tabulatorom, točkom sa zarezom ili razmakom</source>
        <translation>tabs, semicolons or spaces</translation>
    </message>
    <message>
        <source>Nema brojeva.</source>
        <translation>There are no numbers.</translation>
    </message>
    <message>
        <source>Potrebna su dva stupca brojeva.</source>
        <translation>Two columns of numbers are needed.</translation>
    </message>
    <message>
        <source>Najviše %1 redaka (do retka %2 ih treba %3).</source>
        <translation>At most %1 rows (%3 rows would reach row %2).</translation>
    </message>
    <message>
        <source>Datoteka se ne može otvoriti (%1): %2</source>
        <translation>The file cannot be opened (%1): %2</translation>
    </message>
    <message>
        <source>Izvoz</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Datoteka se ne može snimiti (%1)!!!
%2</source>
        <translation>The file cannot be saved (%1)!
%2</translation>
    </message>
</context>
<context>
    <name>TUnosTocakaFm</name>
    <message>
        <source>Unos Točaka</source>
        <translation>Time Series</translation>
    </message>
    <message>
        <source>&amp;Unos Točaka :</source>
        <translation>&amp;Points:</translation>
    </message>
</context>
<context>
    <name>TVrstaFm</name>
    <message>
        <source>Morvik Stanje (*.mkt);;Sve Datoteke (*)</source>
        <translation>Morvik State (*.mkt);;All Files (*)</translation>
    </message>
    <message>
        <source>&amp;Datoteka:</source>
        <translation>&amp;File:</translation>
    </message>
    <message>
        <source>U koju datoteku će biti izlaz Morvik</source>
        <translation>The file Morvik writes its output to</translation>
    </message>
    <message>
        <source>&amp;Izlaz:</source>
        <translation>&amp;Output:</translation>
    </message>
    <message>
        <source>Izlaz Genetskog Algoritma</source>
        <translation>Output of the Genetic Algorithm</translation>
    </message>
    <message>
        <source>S&amp;tart</source>
        <translation>S&amp;tart</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&amp;Pauza</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>Izvođenje čeka na kraju generacije</source>
        <translation>The run waits at the end of the generation</translation>
    </message>
    <message>
        <source>Nast&amp;avi</source>
        <translation>Res&amp;ume</translation>
    </message>
    <message>
        <source>Izvođenje ide dalje od pauze ili od zaustavljanja</source>
        <translation>The run goes on from a pause or a stop</translation>
    </message>
    <message>
        <source>Spremi stan&amp;je…</source>
        <translation>Save Stat&amp;e…</translation>
    </message>
    <message>
        <source>Cijelo stanje pauziranog ili zaustavljenog izvođenja u datoteku</source>
        <translation>The whole state of a paused or stopped run to a file</translation>
    </message>
    <message>
        <source>Nastavi i&amp;z stanja…</source>
        <translation>&amp;Resume from State…</translation>
    </message>
    <message>
        <source>Izvođenje ide dalje od spremljenog stanja, kao da nije ni stalo</source>
        <translation>The run goes on from a saved state as though it had never stopped</translation>
    </message>
    <message>
        <source>Sje&amp;me:</source>
        <translation>See&amp;d:</translation>
    </message>
    <message>
        <source>Prazno: sjeme sa sata; broj od 0 do 4294967295: izvođenje se točno ponavlja</source>
        <translation>Empty: a seed from the clock; a number from 0 to 4294967295: the run repeats exactly</translation>
    </message>
    <message>
        <source>Spremi naj&amp;bolju…</source>
        <translation>Save &amp;Best…</translation>
    </message>
    <message>
        <source>Najbolja nađena jedinka u tekstualnu datoteku</source>
        <translation>The best individual found to a text file</translation>
    </message>
    <message>
        <source>&amp;Graf</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Morvik - %1</source>
        <translation>Morvik - %1</translation>
    </message>
    <message>
        <source>Put je predug: najviše %1 znakova.</source>
        <translation>The path is too long: at most %1 characters.</translation>
    </message>
    <message>
        <source>Izlaz mora biti datoteka, a ne mapa.</source>
        <translation>The output must be a file, not a folder.</translation>
    </message>
    <message>
        <source>Izlazna datoteka ne smije se zvati %1: u nju Morvik upisuje zadnji zapis.</source>
        <translation>The output file must not be called %1: Morvik writes the latest record there.</translation>
    </message>
    <message>
        <source>To je parametarska datoteka koja se izvodi: Start bi je obrisao. Odaberite drugo ime.</source>
        <translation>That is the parameter file being run: Start would delete it. Choose another name.</translation>
    </message>
    <message>
        <source>Parametarsku datoteku prepisao bi zadnji zapis (%1 u mapi izlazne datoteke). Odaberite izlaz u drugoj mapi.</source>
        <translation>The latest record (%1 in the output file&apos;s folder) would overwrite the parameter file. Choose an output in another folder.</translation>
    </message>
    <message>
        <source>Mapa izlazne datoteke ne postoji.</source>
        <translation>The output file&apos;s folder does not exist.</translation>
    </message>
    <message>
        <source>U izlaznu datoteku ne može se pisati: %1.</source>
        <translation>The output file cannot be written: %1.</translation>
    </message>
    <message>
        <source>Stara izlazna datoteka ne može se obrisati: %1.</source>
        <translation>The old output file cannot be deleted: %1.</translation>
    </message>
    <message>
        <source>Izlaz je cijev (FIFO) koju nitko ne čita.</source>
        <translation>The output is a pipe (FIFO) that nobody reads.</translation>
    </message>
    <message>
        <source>Izvještaj koji se nastavlja ne postoji ili je kraći nego kad je stanje spremljeno. Odaberite novu izlaznu datoteku.</source>
        <translation>The report to be continued does not exist or is shorter than when the state was saved. Choose a new output file.</translation>
    </message>
    <message>
        <source>Izlazna datoteka ne može se koristiti.</source>
        <translation>The output file cannot be used.</translation>
    </message>
    <message>
        <source>Morvik radi: izlazna datoteka ne može se mijenjati dok traje izvođenje. Najprije pritisnite Stop.</source>
        <translation>Morvik is running: the output file cannot change during a run. Press Stop first.</translation>
    </message>
    <message>
        <source>Izlazna Datoteka</source>
        <translation>Output File</translation>
    </message>
    <message>
        <source>Datoteka je samo za čitanje. Odaberite drugo ime.</source>
        <translation>The file is read-only. Choose another name.</translation>
    </message>
    <message>
        <source>Greska u ulaznoj datoteci (%1)!!!</source>
        <translation>Error in the input file (%1)!</translation>
    </message>
    <message>
        <source>Datoteka se ne može otvoriti (%1)!!!</source>
        <translation>The file cannot be opened (%1)!</translation>
    </message>
    <message>
        <source>Greska</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Morvik već radi: novo izvođenje može početi tek nakon Stop.</source>
        <translation>Morvik is running already: a new run can begin only after Stop.</translation>
    </message>
    <message>
        <source>Sjeme je cijeli broj od 0 do 4294967295; prazno polje uzima sjeme sa sata.</source>
        <translation>The seed is a whole number from 0 to 4294967295; an empty field takes a seed from the clock.</translation>
    </message>
    <message>
        <source>Sjeme izvođenja: %1</source>
        <translation>Seed of the run: %1</translation>
    </message>
    <message>
        <source>Pauza.  %1</source>
        <translation>Paused.  %1</translation>
    </message>
    <message>
        <source>Najbolja dobrota: %1  Generacija: %2</source>
        <translation>Best fitness: %1  Generation: %2</translation>
    </message>
    <message>
        <source>Izvođenje se ne može nastaviti: Morvik nema zaustavljenog izvođenja ovih parametara na kraju generacije.</source>
        <translation>The run cannot go on: Morvik holds no run of these parameters stopped at the end of a generation.</translation>
    </message>
    <message>
        <source>Morvik nije pokrenut: %1</source>
        <translation>Morvik did not start: %1</translation>
    </message>
    <message>
        <source>Izvještaj nije upisan u cijelosti (%1): izvođenje je došlo do generacije %2, ali izvještaj je nepotpun.</source>
        <translation>The report was not written in full (%1): the run reached generation %2, but the report is incomplete.</translation>
    </message>
    <message>
        <source>Izvođenje je prekinuto greškom u generaciji %1 od %2.</source>
        <translation>An error ended the run in generation %1 of %2.</translation>
    </message>
    <message>
        <source>Izvođenje je prekinuto greškom u generaciji %1 od %2: %3</source>
        <translation>An error ended the run in generation %1 of %2: %3</translation>
    </message>
    <message>
        <source>Završeno.  %1</source>
        <translation>Finished.  %1</translation>
    </message>
    <message>
        <source>Zaustavljeno.  %1</source>
        <translation>Stopped.  %1</translation>
    </message>
    <message>
        <source>Izvođenje je prekinuto.</source>
        <translation>The run was cut short.</translation>
    </message>
    <message>
        <source>Najbolja nađena jedinka (generacija %1, izvođenje do generacije %2 od %3)</source>
        <translation>Best individual found (generation %1; the run went to generation %2 of %3)</translation>
    </message>
    <message>
        <source>Dobrota = </source>
        <translation>Fitness = </translation>
    </message>
    <message>
        <source>Stanje je spremljeno u %1.</source>
        <translation>The state was saved to %1.</translation>
    </message>
    <message>
        <source>Nema zaustavljenog ni pauziranog izvođenja čije bi se stanje spremilo.</source>
        <translation>There is no stopped or paused run whose state could be saved.</translation>
    </message>
    <message>
        <source>Izvođenje je zaustavljeno usred generacije, pa nema kraja generacije od kojeg bi se nastavilo.</source>
        <translation>The run was stopped in the middle of a generation, so there is no generation&apos;s end to go on from.</translation>
    </message>
    <message>
        <source>Izvođenje traje: pauzirajte ga prije spremanja stanja.</source>
        <translation>The run is in progress: pause it before saving its state.</translation>
    </message>
    <message>
        <source>Datoteka stanja %1 ne može se koristiti: %2.</source>
        <translation>The state file %1 cannot be used: %2.</translation>
    </message>
    <message>
        <source>to je mapa</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>Datoteka %1 nije spremljeno stanje Morvika, ili je oštećena ili skraćena.</source>
        <translation>The file %1 is not a saved Morvik state, or it is damaged or cut short.</translation>
    </message>
    <message>
        <source>Stanje %1 zapisano je drugom verzijom formata.</source>
        <translation>The state %1 was written in another version of the format.</translation>
    </message>
    <message>
        <source>Stanje %1 pripada drugim parametrima, a ne onima iz datoteke koja je otvorena.</source>
        <translation>The state %1 belongs to other parameters than those of the open file.</translation>
    </message>
    <message>
        <source>Stanje %1 ne može se koristiti (greška %2).</source>
        <translation>The state %1 cannot be used (error %2).</translation>
    </message>
    <message>
        <source>To je datoteka izvođenja (parametri, izvještaj ili zadnji zapis). Odaberite drugo ime.</source>
        <translation>That is one of the run&apos;s files (parameters, report or latest record). Choose another name.</translation>
    </message>
    <message>
        <source>Spremi stanje</source>
        <translation>Save State</translation>
    </message>
    <message>
        <source>Nastavi iz stanja</source>
        <translation>Resume from State</translation>
    </message>
    <message>
        <source>Spremi najbolju jedinku</source>
        <translation>Save Best Individual</translation>
    </message>
    <message>
        <source>Tekst (*.txt);;Sve Datoteke (*)</source>
        <translation>Text (*.txt);;All Files (*)</translation>
    </message>
    <message>
        <source>Najbolja jedinka spremljena je u %1.</source>
        <translation>The best individual was saved to %1.</translation>
    </message>
    <message>
        <source>Datoteka se ne može zapisati (%1): %2</source>
        <translation>The file cannot be written (%1): %2</translation>
    </message>
    <message>
        <source>To nije izvještaj uz koji je stanje spremljeno: njegov se početak razlikuje. Odaberite novu izlaznu datoteku.</source>
        <translation>This is not the report the state was saved with: its beginning differs. Choose a new output file.</translation>
    </message>
    <message>
        <source>Izlaz mora biti obična datoteka, a ne uređaj ili cijev.</source>
        <translation>The output must be an ordinary file, not a device or a pipe.</translation>
    </message>
    <message>
        <source>Morvik Izlazna Datoteka (*.out)|*.out|Sve Datoteke (*.*)|*.*</source>
        <translation>Morvik Output File (*.out)|*.out|All Files (*.*)|*.*</translation>
    </message>
</context>
</TS>
